// Table documents are read by member name; any text, however broken, must give a table or an
// error naming what is wrong. Whatever the fast reader gives, the careful reader gives the same.
#include "config/ConfigTables.h"
#include "config/FastTableReader.h"
#include "config/JsonTableReader.h"
#include "tests/config/TableText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

template <class Document> void Read(std::string_view text) {
    std::string error;
    if (!JsonTableReader::Read<Document>(text, error) && error.empty())
        __builtin_trap();
    std::optional<Document> fast = FastTableReader::TryRead<Document>(text);
    if (!fast)
        return;
    std::optional<Document> checked = JsonTableReader::ReadChecked<Document>(text, error);
    if (!checked || TableText::Of(*fast) != TableText::Of(*checked))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Read<MonsterInfoJson>(text);
    Read<SkillInfoJson>(text);
    Read<PlotLevelInfoJson>(text);
    Read<LanguageInfoJson>(text);
    return 0;
}
