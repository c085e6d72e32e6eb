# Fails when data/scenes/GameScene.json is not what sb-gen-world makes of data/world/worldmap.json.
execute_process(COMMAND ${GENERATOR} ${MAP} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "sb-gen-world failed on ${MAP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${SCENE} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${SCENE} is out of date: run sb-gen-world ${MAP} ${SCENE}")
endif()
