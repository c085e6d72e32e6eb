// Feeds arbitrary bytes to the server as one client frame: its strict request decoding, then the
// input rules its services apply to the decoded texts (names, positions, item lists). None may
// crash, and a name the rules accept must be accepted again in the form they return.
#include "config/JsonModule.h"
#include "net/proto/ProtoRecords.h"
#include "server/game/RolePosition.h"
#include "server/net/RequestCatalog.h"
#include "server/net/RequestDecoder.h"
#include "server/storage/FlatText.h"
#include "server/storage/StorageError.h"
#include "state/FlatStringError.h"
#include "state/InputRules.h"
#include "state/ItemModule.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

void CheckRoleName(std::string_view text) {
    const std::optional<std::string> normalized = InputRules::NormalizedRoleName(text);
    if (normalized && InputRules::NormalizedRoleName(*normalized) != normalized) {
        __builtin_trap();
    }
}

void CheckTexts(std::string_view text) {
    CheckRoleName(text);
    InputRules::IsValidAccountName(text);
    server::RolePosition::Parse(text);
    try {
        server::FlatText::SplitInts(text, '_');
    } catch (const server::StorageError&) {
    }
    try {
        ItemModule::StringToListItemInfo(text);
    } catch (const FlatStringError&) {
    }
}

void CheckRecord(uint16_t id, IProtoRecord* record) {
    server::RequestCatalog::ReplyTo(id);
    server::RequestCatalog::IsBattleRequest(id);
    if (auto* login = RecordCast<Login_C2S>(record)) {
        CheckTexts(login->account.value_or(""));
        CheckTexts(login->password.value_or(""));
    } else if (auto* registration = RecordCast<Register_C2S>(record);
               registration && registration->userData) {
        CheckTexts(registration->userData->userAccount.value_or(""));
        CheckTexts(registration->userData->userPassword.value_or(""));
    } else if (auto* create = RecordCast<CreateRole_C2S>(record)) {
        CheckTexts(create->userName.value_or(""));
    } else if (auto* position = RecordCast<UpdateRolePos_C2S>(record)) {
        CheckTexts(position->strPos.value_or(""));
    } else if (auto* items = RecordCast<UseItem_MonsterExp_C2S>(record)) {
        CheckTexts(items->itemString.value_or(""));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Item lists look their rows up; with no table loaded every lookup misses, as for an unknown id.
    static JsonModule tables;
    const std::span<const uint8_t> frame(data, size);
    server::DecodedRequest request = server::RequestDecoder::Decode(frame);
    if (request.record && !request.malformed) {
        CheckRecord(request.id, request.record.get());
    }
    // The same bytes as a text, for the rules' own corner cases.
    if (size > 4) {
        CheckTexts(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    }
    return 0;
}
