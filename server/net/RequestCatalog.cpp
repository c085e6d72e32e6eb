/*
 * Answers which message replies to a request and which requests belong to battles, from two tables
 * built at compile time. Both are searched from the front and compared as uint16_t, the form in
 * which the decoder reads ids from frames.
 */
#include "server/net/RequestCatalog.h"

#include "net/proto/ProtoDefine.h"

#include <algorithm>
#include <array>
#include <utility>

namespace server {

namespace {

// SB_REQUEST(Login) becomes the pair Login_C2S, Login_S2C with a trailing comma, so entries follow
// one another without separators. A name lacking either enumerator does not compile.
#define SB_REQUEST(name) std::pair{ProtoDefine::name##_C2S, ProtoDefine::name##_S2C},

// The array takes its size and type from the entries, so a new request needs one entry here and no
// count; without it, ReplyTo finds nothing and SendRefusal stays silent.
constexpr std::array kRequests = {
    SB_REQUEST(Register) SB_REQUEST(Login) SB_REQUEST(GetInfo) SB_REQUEST(CreateRole) SB_REQUEST(
        SwitchRoleIcon) SB_REQUEST(UpdateRolePos) SB_REQUEST(SetRolePos) SB_REQUEST(SetTransmit)
        SB_REQUEST(HeartBeat) SB_REQUEST(AddMonster) SB_REQUEST(GetListUserMonster) SB_REQUEST(
            UpOrDownFightMonster) SB_REQUEST(SortFightMonsterTeam) SB_REQUEST(MonsterRefreshAttr)
            SB_REQUEST(ReleaseMonster) SB_REQUEST(RestoreAllMonster) SB_REQUEST(MonsterStarUp) SB_REQUEST(
                DecomposeMonster) SB_REQUEST(BeginFightNpc) SB_REQUEST(BeginFightMonster)
                SB_REQUEST(BeginFightPlot) SB_REQUEST(ChooseFinish) SB_REQUEST(RoundFinish) SB_REQUEST(
                    ChooseFMFinish) SB_REQUEST(SwitchFinish) SB_REQUEST(CurFMInfo) SB_REQUEST(ConnectAgain)
                    SB_REQUEST(GetArenaData) SB_REQUEST(UpOrDownArenaFightMonster)
                        SB_REQUEST(SortArenaFightMonsterTeam) SB_REQUEST(ArenaMatch) SB_REQUEST(MatchNpc)
                            SB_REQUEST(UnlockArenaBox) SB_REQUEST(FinishArenaBox) SB_REQUEST(OpenArenaBox)
                                SB_REQUEST(GetRankInfo) SB_REQUEST(GetAllItem) SB_REQUEST(UseItem_MonsterExp)
                                    SB_REQUEST(ChangeSkill) SB_REQUEST(ChangeNpcBlockInfo)
                                        SB_REQUEST(GetOtherInfo) SB_REQUEST(ExchangeMonster)
                                            SB_REQUEST(BuyItemByGoldShop) SB_REQUEST(ChangeGuide)
                                                SB_REQUEST(GetAllMissionInfo) SB_REQUEST(RewardMission)
                                                    SB_REQUEST(GetAllActivityInfo) SB_REQUEST(RewardActivity)
                                                        SB_REQUEST(RewardActivityItem)};

// A separate list, though each id here is also in kRequests: a new battle request has to be
// entered in both.
constexpr std::array kBattleRequests = {
    ProtoDefine::BeginFightNpc_C2S, ProtoDefine::BeginFightMonster_C2S, ProtoDefine::BeginFightPlot_C2S,
    ProtoDefine::ChooseFinish_C2S,  ProtoDefine::RoundFinish_C2S,       ProtoDefine::ChooseFMFinish_C2S,
    ProtoDefine::SwitchFinish_C2S,  ProtoDefine::CurFMInfo_C2S,         ProtoDefine::ConnectAgain_C2S};

#undef SB_REQUEST

} // namespace

std::optional<uint16_t> RequestCatalog::ReplyTo(uint16_t requestId) {
    for (const auto& [request, reply] : kRequests)
        if (static_cast<uint16_t>(request) == requestId)
            return static_cast<uint16_t>(reply);
    // Reached for ids that are no request in the table, so callers must check before they use the
    // value.
    return std::nullopt;
}

bool RequestCatalog::IsBattleRequest(uint16_t requestId) {
    return std::ranges::any_of(
        kBattleRequests, [requestId](ProtoDefine id) { return static_cast<uint16_t>(id) == requestId; });
}

} // namespace server

namespace server {

// Builds a new vector in table order on each call; the caller may change it freely.
std::vector<uint16_t> RequestCatalog::BattleRequests() {
    std::vector<uint16_t> ids;
    for (ProtoDefine id : kBattleRequests)
        ids.push_back(static_cast<uint16_t>(id));
    return ids;
}

} // namespace server
