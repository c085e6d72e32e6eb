#pragma once

#include "base/Vec3.h"
#include "state/Define.h"
#include "state/FlatText.h"

#include "net/proto/ProtoRecords.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

// Flat-string encodings, random draws, input measuring and small helpers shared by the game logic.
// A missing input string always reads as an empty one. A piece of a numeric list that is not a
// number throws FlatStringError.
class Common {
public:
    static constexpr int32_t game_version = 5;

    static std::vector<int32_t> StringToListInt(const FlatText& s, char sp);
    static std::vector<float> StringToListFloat(const FlatText& s, char sp);
    static std::vector<std::string> StringToListString(const FlatText& s, char sp);
    // Each piece StringToListString gives, seen where it stands in the text rather than copied.
    template <class Visit> static void ForEachPiece(const FlatText& text, char sp, Visit visit) {
        const std::string_view s = text.View();
        if (s.empty())
            return;
        size_t start = 0;
        for (size_t at = s.find(sp); at != std::string_view::npos; at = s.find(sp, start)) {
            visit(s.substr(start, at - start));
            start = at + 1;
        }
        visit(s.substr(start));
    }

    static std::string ListToString(const std::vector<int32_t>& list, char sp);
    static std::string ListToString(const std::vector<float>& list, char sp);
    static std::string ListToString(const std::vector<std::string>& list, char sp);

    static int32_t ParseInt(std::string_view piece);
    static float ParseFloat(std::string_view piece);
    // The shortest decimal text that reads back as the same float, never in exponent form.
    static std::string FloatToString(float value);
    // The same texts as std::to_string and FloatToString, appended in place.
    static void AppendInt(std::string& text, int32_t value);
    static void AppendFloat(std::string& text, float value);
    // True, with the number in `whole`, when the float's shortest text is that of a whole int32.
    // Below 2^24 every whole number is exact and its own shortest text, and stats are whole
    // numbers: the integer path gives the same text several times faster. Negative zero keeps
    // its sign. Inline: a picture of a battle asks it for every stat of every monster.
    static bool IsExactWhole(float value, int32_t& whole) {
        constexpr float kExactWhole = 16777216.0f;
        if (!(value > -kExactWhole && value < kExactWhole))
            return false;
        whole = static_cast<int32_t>(value);
        return static_cast<float>(whole) == value && !(whole == 0 && std::signbit(value));
    }

    static Vec3 StringToVector3(const FlatText& s, char sp);
    static std::string Vector3ToString(const Vec3& v, char sp);

    // "hp_att_def_satt_sdef_speed"; a missing record is six zeros.
    static std::string MonsterAttributeToString(const std::optional<MonsterAttribute>& a);
    static std::string MonsterEffortToString(const std::optional<MonsterEffort>& e);
    // Fewer than six pieces give all six stats 0.
    static MonsterAttribute StringToMonsterAttribute(const FlatText& s);
    static MonsterEffort StringToMonsterEffort(const FlatText& s);
    // "id,num_id,num"; a piece without both numbers is skipped and logged.
    static std::vector<MonsterAbStateData> GetListAbStateByString(const FlatText& s);

    // Escape sequences such as \n turned into the characters they stand for.
    static std::string Unescape(std::string_view text);
    // The pattern in the player's language (TextTranslation), then every "{i}" replaced by the i-th
    // argument. Patterns without a translation (wire strings, log lines) are filled as written.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    // A whole number with min <= n < max from the calling thread's generator; Random(a, a) is a.
    // Each thread has its own, so SetRandomGenerator and SeedRandom change only the caller's draws.
    static float Random(int32_t min, int32_t max);
    // The draw behind Random, called only with min < max; it must return min <= n < max.
    using RandomGenerator = std::function<int32_t(int32_t min, int32_t max)>;
    static void SetRandomGenerator(RandomGenerator generator);
    static void SeedRandom(uint32_t seed);

    static std::vector<int32_t> GetRandomAttr(MonsterRandomAttrType attrType);
    static void CheckRandomAttr(std::vector<int32_t>& list, MonsterRandomAttrType attrType);
    // A uniformly chosen row of the character table (which must not be empty); 1 when that row is missing.
    static int32_t GetRandomCharacter();
    // A weighted pick: r drawn from 0 to the weight sum - 1, then each weight in order is taken off r
    // and the first entry that brings r to 0 or below wins (so the first one also wins at r equal to
    // its weight). -1 for no entries.
    static int32_t GetRandomIndexByWeight(const std::vector<int32_t>& weights);
    // The eleven damage multipliers, by attacking nature 0 to 10, of a monster with these natures.
    static std::vector<float> GetListDefNature(const std::vector<int32_t>& listNatureNum);

    // The text's width as TextWidth counts it.
    static int32_t StringLength(std::string_view s);
    // The text cut once its width reaches maxLength, keeping the character that crosses it.
    static std::string CheckInput(std::string_view s, int32_t maxLength);

    static Vec3 CheckAngles(Vec3 angles);
    static std::string GetSpriteNameByQuality(int32_t quality);

    // A picture of the application's built-in resources by name; none when it is missing or is
    // not a picture. The pictures live in the client's engine, which this layer does not link:
    // the client installs the loader, and without one every name is missing.
    static std::shared_ptr<const engine::Texture> LoadTexture(const std::string& name);
    using TextureLoader = std::function<std::shared_ptr<const engine::Texture>(const std::string& name)>;
    static void SetTextureLoader(TextureLoader loader);
};
