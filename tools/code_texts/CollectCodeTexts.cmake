# cmake -DOUTPUT=FILE -DSOURCES="a.cpp;b.cpp" -P CollectCodeTexts.cmake
# Writes every source line that holds a character outside printable ASCII, so the window's font
# gets the characters of the notices and log lines the code writes itself.
set(texts "")
foreach(source IN LISTS SOURCES)
    file(STRINGS ${source} lines ENCODING UTF-8 REGEX "[^\t -~]")
    foreach(line IN LISTS lines)
        string(APPEND texts "${line}\n")
    endforeach()
endforeach()
file(WRITE ${OUTPUT}.tmp "${texts}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
