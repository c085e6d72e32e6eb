// Flat strings arrive from the server and from the tables. Their parsers may refuse a malformed
// number with FlatStringError, as the rules say, and must do nothing worse.
#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FlatStringError.h"
#include "state/ItemModule.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

template <class Parse> void Try(Parse parse) {
    try {
        parse();
    } catch (const FlatStringError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Item lists look their rows up; with no table loaded every lookup misses, as for an unknown id.
    static JsonModule tables;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char separator : {'_', ',', '|', '$'}) {
        Try([&] { Common::StringToListInt(text, separator); });
        Try([&] { Common::StringToListFloat(text, separator); });
        Try([&] { Common::StringToListString(text, separator); });
        Try([&] { Common::StringToVector3(text, separator); });
    }
    Try([&] { Common::StringToMonsterAttribute(text); });
    Try([&] { Common::StringToMonsterEffort(text); });
    Try([&] { Common::GetListAbStateByString(text); });
    Try([&] { Common::Unescape(text); });
    Try([&] { ItemModule::StringToListItemInfo(text); });
    return 0;
}
