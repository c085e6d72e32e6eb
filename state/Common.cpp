/*
 * Turns flat separated strings into numbers, stats and vectors and back, and draws the random
 * values the game logic needs. Parsing runs through ForEachPiece and the strict ParseInt and
 * ParseFloat, so one bad piece throws out of the whole list; writing runs through Join. Draws go
 * through Random to a generator held per thread, which can be replaced or reseeded. The texture
 * loader, by contrast, is one per process and has to be installed before LoadTexture finds
 * anything.
 */
#include "state/Common.h"

#include "base/Log.h"
#include "base/TextTranslation.h"
#include "base/Utf8.h"
#include "config/JsonModule.h"
#include "state/FlatStringError.h"
#include "state/TextWidth.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace {

// Strips only these four ASCII characters. Text made up of them alone becomes empty, which both
// number parsers refuse.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One engine and one generator per thread: a client that hosts the server in-process draws on its
// main thread while the server draws on its loop thread, and neither may disturb the other.
std::mt19937& ThreadEngine() {
    // The clock is mixed with the thread id so that threads starting in the same tick still tend
    // to get different seeds.
    thread_local std::mt19937 engine(static_cast<uint32_t>(
        (std::chrono::steady_clock::now().time_since_epoch().count() ^
         static_cast<int64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()))) &
        0xffffffffu));
    return engine;
}

int32_t DrawFromThreadEngine(int32_t min, int32_t max) {
    // The distribution includes both ends, hence max - 1 for the half-open range. It requires min
    // < max, which Random checks before calling.
    return std::uniform_int_distribution<int32_t>(min, max - 1)(ThreadEngine());
}

Common::RandomGenerator& Generator() {
    // Starts as the engine's own draw on each thread and keeps whatever SetRandomGenerator puts in
    // its place.
    thread_local Common::RandomGenerator generator = DrawFromThreadEngine;
    return generator;
}

template <typename T, typename Parse>
std::vector<T> SplitAndParse(const FlatText& text, char sp, Parse parse) {
    std::vector<T> list;
    Common::ForEachPiece(text, sp, [&](std::string_view piece) { list.push_back(parse(piece)); });
    return list;
}

// Separators go only between entries, so an empty list gives an empty text. A list holding one
// empty string gives the same text and therefore reads back as no entries.
template <typename T, typename Format> std::string Join(const std::vector<T>& list, char sp, Format format) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += sp;
        text += format(list[i]);
    }
    return text;
}

// Takes off or adds one turn at most: 190 becomes -170 and 540 becomes 180, but 900 becomes 540.
// The result lies within -180 to 180 only for angles from -540 to 540; both ends, 180 and -180,
// stay as they are.
float WrapAngle(float angle) {
    if (angle > 180)
        return angle - 360;
    if (angle < -180)
        return angle + 360;
    return angle;
}

// The order of the six fields is the format itself and must match the indexes StringToStats reads.
template <typename Stats> std::string StatsToString(const std::optional<Stats>& stats) {
    const Stats values = stats.value_or(Stats{});
    return Common::ListToString(
        std::vector<int32_t>{values.hp, values.att, values.def, values.satt, values.sdef, values.speed}, '_');
}

// Pieces after the sixth are ignored. The length is checked only after parsing, so a piece that is
// not a number throws even when the list is too short.
template <typename Stats> Stats StringToStats(const FlatText& s) {
    const std::vector<int32_t> list = Common::StringToListInt(s, '_');
    Stats stats{};
    if (list.size() < 6)
        return stats;
    stats.hp = list[0];
    stats.att = list[1];
    stats.def = list[2];
    stats.satt = list[3];
    stats.sdef = list[4];
    stats.speed = list[5];
    return stats;
}

char EscapedCharacter(char code) {
    switch (code) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case '0':
        return '\0';
    default:
        // Any other character stands for itself, which is how an escaped backslash or quote comes
        // out.
        return code;
    }
}

} // namespace

int32_t Common::ParseInt(std::string_view piece) {
    std::string_view text = Trim(piece);
    // std::from_chars accepts a minus but no plus, so one plus is dropped here. For "+-5" it is
    // left in place, so that the text is refused rather than read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to end at the last character refuses "12a", which from_chars alone would
    // read as 12. Values outside int32 arrive as an error code, and an empty piece, as in the
    // middle of "1,,2", throws as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw FlatStringError("not a whole number: \"" + std::string(piece) + "\"");
    return value;
}

float Common::ParseFloat(std::string_view piece) {
    std::string_view text = Trim(piece);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw FlatStringError("not a number: \"" + std::string(piece) + "\"");
    return value;
}

std::string Common::FloatToString(float value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

void Common::AppendInt(std::string& text, int32_t value) {
    // The longest int32, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

void Common::AppendFloat(std::string& text, float value) {
    int32_t whole = 0;
    // Whole numbers take the integer path; negative zero fails the test and is written as "-0"
    // below.
    if (IsExactWhole(value, whole)) {
        AppendInt(text, whole);
        return;
    }
    // Fixed notation writes out every leading or trailing zero: the largest float has 39 digits
    // and the tiniest ones need close to 50 characters, so 64 is enough.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

std::vector<std::string> Common::StringToListString(const FlatText& text, char sp) {
    std::vector<std::string> pieces;
    ForEachPiece(text, sp, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

std::vector<int32_t> Common::StringToListInt(const FlatText& s, char sp) {
    return SplitAndParse<int32_t>(s, sp, ParseInt);
}

std::vector<float> Common::StringToListFloat(const FlatText& s, char sp) {
    return SplitAndParse<float>(s, sp, ParseFloat);
}

std::string Common::ListToString(const std::vector<int32_t>& list, char sp) {
    return Join(list, sp, [](int32_t value) { return std::to_string(value); });
}

std::string Common::ListToString(const std::vector<float>& list, char sp) {
    return Join(list, sp, FloatToString);
}

std::string Common::ListToString(const std::vector<std::string>& list, char sp) {
    return Join(list, sp, [](const std::string& value) { return value; });
}

// Empty text gives a default Vec3, while one or two coordinates throw. Anything after the third is
// parsed, and so must be a number, but is not used.
Vec3 Common::StringToVector3(const FlatText& s, char sp) {
    const std::vector<float> list = StringToListFloat(s, sp);
    if (list.empty())
        return {};
    if (list.size() < 3)
        throw FlatStringError("fewer than three coordinates: \"" + std::string(s.View()) + "\"");
    return {list[0], list[1], list[2]};
}

std::string Common::Vector3ToString(const Vec3& v, char sp) {
    return ListToString(std::vector<float>{v.x, v.y, v.z}, sp);
}

float Common::Random(int32_t min, int32_t max) {
    // An empty or reversed range returns min without drawing, so Random(5, 3) is 5 and the
    // generator's sequence does not advance.
    if (max <= min)
        return static_cast<float>(min);
    return static_cast<float>(Generator()(min, max));
}

void Common::SetRandomGenerator(RandomGenerator generator) {
    // An empty function is stored as it is; the next draw with min < max would then throw
    // std::bad_function_call.
    Generator() = std::move(generator);
}

void Common::SeedRandom(uint32_t seed) {
    ThreadEngine().seed(seed);
    // Also drops an installed generator, since draws would otherwise not come from the engine just
    // seeded.
    Generator() = DrawFromThreadEngine;
}

// Builds a pool of six values, deals them out in random order, then lets CheckRandomAttr adjust
// the result. A given seed repeats the same list only while the number and order of these draws
// stay the same.
std::vector<int32_t> Common::GetRandomAttr(MonsterRandomAttrType attrType) {
    std::vector<int32_t> pool;
    // Puts in `perfect` values of 31 and draws the rest from drawMin to 31 inclusive, so a drawn
    // value can be 31 too. Wild, for instance, has two certain 31s and four draws from 0 to 31.
    const auto fill = [&pool](int perfect, int32_t drawMin) {
        pool.assign(perfect, 31);
        for (int i = perfect; i < 6; ++i)
            pool.push_back(static_cast<int32_t>(Random(drawMin, 32)));
    };
    switch (attrType) {
    case MonsterRandomAttrType::Wild:
        fill(2, 0);
        break;
    case MonsterRandomAttrType::AdSwitch:
        fill(3, 15);
        break;
    case MonsterRandomAttrType::CreateRole:
    case MonsterRandomAttrType::Npc:
    case MonsterRandomAttrType::ArenaNpc:
        fill(3, 0);
        break;
    default:
        // CheckRandomAttr lifts negatives to 0, so these types end up with six zeros.
        pool.assign(6, -1);
        break;
    }
    std::vector<int32_t> list;
    for (int slot = 0; slot < 6; ++slot) {
        // Each value is removed once dealt, so the slots receive a permutation of the pool and the
        // 31s can land in any of them.
        const auto index = static_cast<size_t>(Random(0, static_cast<int32_t>(pool.size())));
        list.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    CheckRandomAttr(list, attrType);
    return list;
}

// Raises negatives to 0 and, except for AdSwitch, leaves a six-value list with at most five values
// above 30. Values are counted before any redraw, so a list of six that loses one is not redrawn a
// second time by the branch for five.
void Common::CheckRandomAttr(std::vector<int32_t>& list, MonsterRandomAttrType attrType) {
    int perfect = 0;
    for (int32_t& value : list) {
        if (value < 0)
            value = 0;
        if (value > 30)
            ++perfect;
    }
    if (attrType == MonsterRandomAttrType::AdSwitch)
        return;
    if (perfect == 6) {
        const auto slot = static_cast<size_t>(Random(0, 6));
        // The redraw stops at 30, so exactly one of the six drops below 31. Six counted values
        // also mean that slots 0 to 5 exist.
        list[slot] = static_cast<int32_t>(Random(0, 31));
    } else if (perfect == 5) {
        // With five at 31, the remaining value is redrawn from 0 to 14: 31, 31, 31, 31, 31, 20 may
        // end in 7 but never in 20.
        for (int32_t& value : list) {
            if (value <= 30)
                value = static_cast<int32_t>(Random(0, 15));
        }
    }
}

int32_t Common::StringLength(std::string_view s) {
    return TextWidth::Of(Utf8::DecodeLenient(s));
}

std::string Common::CheckInput(std::string_view s, int32_t maxLength) {
    std::string kept;
    int32_t width = 0;
    // The width is tested before a character is added, so the last one is kept whole even if it
    // passes the limit: with characters 2 wide and a limit of 5, three are kept, 6 wide in all. A
    // limit of 0 or less keeps nothing.
    while (!s.empty() && width < maxLength) {
        const Utf8::Character c = Utf8::First(s);
        kept.append(s.substr(0, c.length));
        width += TextWidth::Of(c.code);
        s.remove_prefix(c.length);
    }
    return kept;
}

Vec3 Common::CheckAngles(Vec3 angles) {
    return {WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z)};
}

// Only 0 to 5 have a picture name; any other quality gives an empty string.
std::string Common::GetSpriteNameByQuality(int32_t quality) {
    if (quality == 0)
        return "bg_8";
    if (quality >= 1 && quality <= 5)
        return "item_bg_" + std::to_string(quality);
    return "";
}

std::string Common::MonsterAttributeToString(const std::optional<MonsterAttribute>& a) {
    return StatsToString(a);
}

std::string Common::MonsterEffortToString(const std::optional<MonsterEffort>& e) {
    return StatsToString(e);
}

MonsterAttribute Common::StringToMonsterAttribute(const FlatText& s) {
    return StringToStats<MonsterAttribute>(s);
}

MonsterEffort Common::StringToMonsterEffort(const FlatText& s) {
    return StringToStats<MonsterEffort>(s);
}

std::vector<MonsterAbStateData> Common::GetListAbStateByString(const FlatText& s) {
    std::vector<MonsterAbStateData> list;
    for (const std::string& piece : StringToListString(s, '_')) {
        const std::vector<int32_t> numbers = StringToListInt(piece, ',');
        // An empty piece, as after a trailing '_', has no numbers and is skipped here. A piece
        // with text that is not a number has already thrown, which abandons the whole list.
        if (numbers.size() < 2) {
            Log::Error("Error, 异常状态有问题，str = " + std::string(s.View()));
            continue;
        }
        MonsterAbStateData state;
        state.id = numbers[0];
        state.num = numbers[1];
        list.push_back(state);
    }
    return list;
}

std::string Common::Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size())
            plain += EscapedCharacter(text[++i]);
        else
            plain += text[i];
    }
    return plain;
}

std::string Common::Format(std::string_view format, std::initializer_list<std::string> args) {
    // Translated before filling, because the lookup needs the pattern with its markers still in
    // it.
    std::string text = TextTranslation::Translate(format);
    size_t index = 0;
    for (const std::string& arg : args) {
        std::string marker = "{";
        marker += std::to_string(index++);
        marker += '}';
        // The search resumes behind the inserted text, so an argument that contains its own marker
        // is not expanded again and cannot loop forever. Markers without an argument stay in the
        // text.
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + arg.size()))
            text.replace(at, marker.size(), arg);
    }
    return text;
}

int32_t Common::GetRandomCharacter() {
    const auto& rows = JsonModule::Instance()->listCharacterInfoJson;
    const auto index = static_cast<size_t>(Random(0, static_cast<int32_t>(rows.size())));
    // With an empty table Random(0, 0) gives 0, which fails this test and leads to 1.
    return index < rows.size() ? rows[index].id : 1;
}

int32_t Common::GetRandomIndexByWeight(const std::vector<int32_t>& weights) {
    if (weights.empty())
        return -1;
    // Summed in 64 bits so that large weights cannot overflow, then capped at INT32_MAX because
    // Random takes an int32 bound.
    int64_t sum = 0;
    for (int32_t weight : weights)
        sum += weight;
    int64_t r = static_cast<int64_t>(Random(0, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX))));
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        // With weights 3 and 5, r is 0 to 7: 0 to 3 picks index 0 and 4 to 7 picks index 1. If all
        // weights are 0, r is 0 and the first entry wins.
        if (r <= 0)
            return static_cast<int32_t>(i);
    }
    // Reached when r is still positive after every weight, as when Random's float rounds a draw
    // near INT32_MAX up past the sum.
    return static_cast<int32_t>(weights.size()) - 1;
}

// Starts from 1 and multiplies in each nature's row, so 2 from one nature and 0.5 from another
// cancel to 1. Unknown natures change nothing, and a row shorter than eleven leaves the remaining
// multipliers alone.
std::vector<float> Common::GetListDefNature(const std::vector<int32_t>& listNatureNum) {
    std::vector<float> multipliers(11, 1.0f);
    for (int32_t natureId : listNatureNum) {
        const NatureInfoJsonItem* row = JsonModule::Instance()->GetNatureInfoJsonItemById(natureId);
        if (row == nullptr)
            continue;
        const std::vector<float> perNature = StringToListFloat(row->listDefPer, '_');
        for (size_t i = 0; i < multipliers.size() && i < perNature.size(); ++i)
            multipliers[i] *= perNature[i];
    }
    return multipliers;
}

namespace {

Common::TextureLoader& Loader() {
    // Shared by all threads, unlike Generator, and empty until SetTextureLoader is called;
    // LoadTexture then returns null.
    static Common::TextureLoader loader;
    return loader;
}

} // namespace

std::shared_ptr<const engine::Texture> Common::LoadTexture(const std::string& name) {
    return Loader() ? Loader()(name) : nullptr;
}

void Common::SetTextureLoader(TextureLoader loader) {
    Loader() = std::move(loader);
}
