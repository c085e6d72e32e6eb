/*
 * Fills an item stack from values or from its flat text, and writes it back. Both Init forms end
 * in the table lookup that sets infoJson, or mark the item with id -1, and the other methods test
 * infoJson before reading the row.
 */
#include "state/ItemInfo.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/Define.h"

void ItemInfo::Init(int32_t id_json, int32_t count, const std::string& contentText) {
    id = id_json;
    num = count;
    content = contentText;
    infoJson = JsonModule::Instance()->GetItemInfoJsonItemById(id_json);
    if (infoJson == nullptr)
        id = -1;
}

void ItemInfo::Init(const FlatText& sItemInfo) {
    const std::vector<std::string> pieces = Common::StringToListString(sItemInfo, '_');
    // "12_5" is five of item 12 and "12_5_x" adds the content "x". Any other number of pieces
    // invalidates the item but leaves num and content as they were.
    if (pieces.size() != 2 && pieces.size() != 3) {
        id = -1;
        infoJson = nullptr;
        return;
    }
    Init(Common::ParseInt(pieces[0]), Common::ParseInt(pieces[1]), pieces.size() == 3 ? pieces[2] : "");
}

bool ItemInfo::IsMoney() const {
    return infoJson != nullptr && infoJson->itemType == static_cast<int32_t>(ItemType::money);
}

std::string ItemInfo::GetContentString() const {
    if (infoJson == nullptr)
        return "";
    // The description is unescaped before the row's value is put into its placeholder.
    const std::string format =
        Common::Unescape(JsonModule::Instance()->GetLanguageStrById(infoJson->idL_des));
    return Common::Format(format, {Common::FloatToString(infoJson->value)});
}

std::string ItemInfo::ItemInfoToString() const {
    std::string text = std::to_string(id) + "_" + std::to_string(num);
    if (!content.empty())
        text += "_" + content;
    return text;
}
