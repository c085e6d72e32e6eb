/*
 * Draws the sprite set from simple shapes laid over one another, where the order of the calls
 * decides what lies on top. DrawSprites makes one icon per item through ItemIcon, which picks a
 * painter by the icon's name, and then adds the frames, stars, marks, lights, grade badges and
 * medals. The painters take a Drawing and place their shapes in fractions of the picture, with y
 * running downwards, so the same numbers serve any size. Each sprite gets its own Drawing, whose
 * result is moved out at the end, so sprites share no state.
 */
#include "tools/gen_models/Pictures.h"

#include "tools/gen_models/Drawing.h"

#include <cmath>
#include <numbers>

namespace {

using Points = std::vector<std::pair<float, float>>;

// Grey, green, blue, purple, orange, red: quality 0 to 5.
Rgba QualityColour(int quality) {
    static const char* const colours[] = {"#9A9A9A", "#5BBF4A", "#3C8DE0", "#A05BE0", "#F09A2A", "#E8473C"};
    // Qualities outside the table take the nearest end: 9 gives red and -1 gives grey.
    return FromHex(colours[std::clamp(quality, 0, 5)]);
}

// Counts from 1, unlike QualityColour: 1 takes the first colour, 4 and above the last, and 0 also
// the first. ItemIcon passes the tier here. The array reference accepts lists of exactly four.
Rgba TierColour(const char* const (&colours)[4], int quality) {
    return FromHex(colours[std::clamp(quality - 1, 0, 3)]);
}

// A translucent white highlight; painters add it after the shape it sits on, or that shape would
// hide it.
void Shine(Drawing& d, float x, float y, float r) {
    d.Circle(x, y, r, {{1, 1, 1, 0.85f}, {1, 1, 1, 0.5f}}, 0);
}

// The middle carries either a star or an upright bar, which tells two kinds of coin apart beyond
// their metal.
void Coin(Drawing& d, Rgba metal, bool star) {
    d.Circle(0.5f, 0.52f, 0.36f, Shaded(metal));
    d.Ring(0.5f, 0.52f, 0.27f, 0.03f, {Darker(metal, 0.3f), Darker(metal, 0.4f)}, 0);
    if (star)
        d.Star(0.5f, 0.53f, 0.17f, 0.075f, 5, Shaded(Lighter(metal, 0.3f)), 0.015f);
    else
        d.Box(0.5f, 0.52f, 0.05f, 0.14f, 0.03f, Shaded(Darker(metal, 0.25f)), 0.012f);
    Shine(d, 0.38f, 0.36f, 0.05f);
}

void Gem(Drawing& d, Rgba colour) {
    d.Polygon({{0.22f, 0.38f}, {0.36f, 0.2f}, {0.64f, 0.2f}, {0.78f, 0.38f}, {0.5f, 0.84f}}, Shaded(colour));
    // A paler facet inside the first outline, which is what makes the flat shape look cut.
    d.Polygon({{0.36f, 0.38f}, {0.5f, 0.22f}, {0.64f, 0.38f}, {0.5f, 0.72f}},
              {Lighter(colour, 0.55f), Lighter(colour, 0.15f)}, 0);
    Shine(d, 0.4f, 0.3f, 0.04f);
}

// The tier shows twice, in the size of the berries (radius 0.17 at tier 1, 0.23 at tier 4) and in
// the row of dots below, which at tier 4 ends at x = 0.72.
void Berry(Drawing& d, Rgba colour, int tier) {
    const float r = 0.15f + 0.02f * static_cast<float>(tier);
    // The green leaf comes first so that the berries cover its lower end.
    d.Polygon({{0.5f, 0.3f}, {0.72f, 0.12f}, {0.78f, 0.22f}, {0.56f, 0.34f}}, Shaded(FromHex("#4CA845")),
              0.025f);
    d.Circle(0.38f, 0.58f, r, Shaded(colour));
    d.Circle(0.62f, 0.58f, r, Shaded(colour));
    d.Circle(0.5f, 0.42f, r, Shaded(colour));
    for (int i = 0; i < tier; ++i)
        Shine(d, 0.3f + 0.14f * static_cast<float>(i), 0.78f, 0.03f);
    Shine(d, 0.45f, 0.36f, 0.04f);
}

void Drop(Drawing& d, Rgba colour, int tier) {
    const float r = 0.22f + 0.025f * static_cast<float>(tier);
    // The smaller of two distances joins the shapes, here a circle and a triangle, into one
    // outline without a seam. The triangle's lower corners sit at 0.95 of the radius, just inside
    // the circle, so they don't stick out. The last two arguments are the drop's top and bottom.
    d.Shape(
        [r](float x, float y) {
            const float round = Drawing::CircleDistance(x, y, 0.5f, 0.62f, r);
            const float tip = Drawing::PolygonDistance(
                x, y, {{0.5f, 0.12f}, {0.5f + r * 0.95f, 0.55f}, {0.5f - r * 0.95f, 0.55f}});
            return std::min(round, tip);
        },
        Shaded(colour), 0.12f, 0.62f + r);
    Shine(d, 0.42f, 0.55f, 0.05f);
    d.Ring(0.5f, 0.62f, r * 0.6f, 0.02f, {Lighter(colour, 0.5f), Lighter(colour, 0.2f)}, 0);
}

void Cross(Drawing& d, Rgba colour, bool winged) {
    // The wings mirror each other about x = 0.5 and are drawn before the white disc, which hides
    // where they meet.
    if (winged) {
        d.Polygon({{0.5f, 0.5f}, {0.1f, 0.3f}, {0.18f, 0.55f}, {0.45f, 0.7f}}, Shaded(FromHex("#F5F0E0")),
                  0.025f);
        d.Polygon({{0.5f, 0.5f}, {0.9f, 0.3f}, {0.82f, 0.55f}, {0.55f, 0.7f}}, Shaded(FromHex("#F5F0E0")),
                  0.025f);
    }
    d.Circle(0.5f, 0.52f, 0.26f, Shaded(FromHex("#FFFFFF")));
    d.Box(0.5f, 0.52f, 0.06f, 0.18f, 0.02f, Shaded(colour), 0.015f);
    d.Box(0.5f, 0.52f, 0.18f, 0.06f, 0.02f, Shaded(colour), 0.015f);
}

void Scroll(Drawing& d, Rgba colour, int tier) {
    d.Box(0.5f, 0.5f, 0.26f, 0.32f, 0.04f, Shaded(FromHex("#F3E6C4")));
    d.Box(0.5f, 0.2f, 0.32f, 0.05f, 0.05f, Shaded(colour), 0.02f);
    d.Box(0.5f, 0.8f, 0.32f, 0.05f, 0.05f, Shaded(colour), 0.02f);
    // Higher tiers have more writing: tier 1 gives four lines, at y = 0.32, 0.41, 0.50 and 0.59.
    for (int i = 0; i < 3 + tier; ++i)
        d.Box(0.5f, 0.32f + 0.09f * static_cast<float>(i), 0.16f, 0.012f, 0.01f,
              {Darker(colour, 0.3f), Darker(colour, 0.3f)}, 0);
}

void SealCard(Drawing& d, Rgba colour, int tier) {
    d.Box(0.5f, 0.52f, 0.27f, 0.36f, 0.05f, Shaded(colour));
    d.Box(0.5f, 0.52f, 0.2f, 0.29f, 0.03f, Shaded(Darker(colour, 0.45f)), 0.01f);
    d.Ring(0.5f, 0.52f, 0.13f, 0.035f, Shaded(Lighter(colour, 0.5f)), 0.01f);
    // Only the outer radius grows with the tier, from 0.08 at tier 1 to 0.11 at tier 4, so the
    // points get longer and sharper while staying within the ring's radius of 0.13.
    d.Star(0.5f, 0.52f, 0.07f + 0.01f * static_cast<float>(tier), 0.03f, 4, Shaded(FromHex("#FFF3B0")),
           0.01f);
}

// Body, lid, band and lock are stacked in that order, each over the edge of those before. The tier
// is shown by stars along the body, at tier 4 from x = 0.3 to 0.69.
void Chest(Drawing& d, Rgba colour, int tier) {
    d.Box(0.5f, 0.62f, 0.34f, 0.2f, 0.03f, Shaded(colour));
    d.Box(0.5f, 0.36f, 0.34f, 0.12f, 0.08f, Shaded(Lighter(colour, 0.2f)));
    d.Box(0.5f, 0.5f, 0.34f, 0.035f, 0.01f, Shaded(FromHex("#E8C04A")), 0.015f);
    d.Box(0.5f, 0.52f, 0.06f, 0.08f, 0.02f, Shaded(FromHex("#FFE27A")), 0.015f);
    for (int i = 0; i < tier; ++i)
        d.Star(0.3f + 0.13f * static_cast<float>(i), 0.72f, 0.04f, 0.018f, 5, Shaded(FromHex("#FFF3B0")),
               0.008f);
}

// The five corners of the fragment's outline, moved inwards by inset. Fragment draws it at 0 and
// again at 0.06, which leaves a coloured rim round a dark middle.
Points Shard(float inset) {
    return {{0.5f, 0.06f + inset},
            {0.86f - inset, 0.34f},
            {0.76f - inset, 0.9f - inset},
            {0.24f + inset, 0.9f - inset},
            {0.14f + inset, 0.34f}};
}

void Fragment(Drawing& d, Rgba colour, const Picture* species) {
    d.Polygon(Shard(0), Shaded(colour));
    d.Polygon(Shard(0.06f), {Darker(colour, 0.35f), Darker(colour, 0.55f)}, 0);
    // Without a species picture a white star fills the place. The picture is only borrowed, so it
    // must stay alive until the icon is drawn.
    if (species)
        d.Image(*species, 0.16f, 0.2f, 0.68f);
    else
        d.Star(0.5f, 0.52f, 0.2f, 0.09f, 5, Shaded(FromHex("#FFFFFF")), 0.02f);
    // Drawn last so that this bright chip overlaps the corner of the species picture.
    d.Polygon({{0.7f, 0.72f}, {0.84f, 0.66f}, {0.9f, 0.82f}, {0.76f, 0.9f}}, Shaded(Lighter(colour, 0.3f)),
              0.015f);
}

void Sand(Drawing& d) {
    // The larger of two distances keeps only what lies in both shapes. The second is negative
    // below y = 0.62, so the circle, whose top would be at 0.53, is cut flat there into a mound.
    d.Shape([](float x,
               float y) { return std::max(Drawing::CircleDistance(x, y, 0.5f, 0.95f, 0.42f), 0.62f - y); },
            Shaded(FromHex("#E8C88A")), 0.55f, 0.9f);
    for (int i = 0; i < 3; ++i)
        d.Star(0.32f + 0.18f * static_cast<float>(i), 0.34f - 0.06f * static_cast<float>(i % 2), 0.07f, 0.02f,
               4, Shaded(FromHex("#FFF6C0")), 0.012f);
}

void Crystal(Drawing& d, Rgba colour) {
    d.Polygon({{0.5f, 0.08f}, {0.66f, 0.3f}, {0.6f, 0.88f}, {0.4f, 0.88f}, {0.34f, 0.3f}}, Shaded(colour));
    // The side crystals overlap the middle one and are drawn over it; their darker shades keep the
    // three apart.
    d.Polygon({{0.3f, 0.4f}, {0.4f, 0.52f}, {0.36f, 0.88f}, {0.22f, 0.88f}, {0.2f, 0.52f}},
              Shaded(Darker(colour, 0.15f)));
    d.Polygon({{0.72f, 0.36f}, {0.8f, 0.5f}, {0.78f, 0.88f}, {0.64f, 0.88f}, {0.62f, 0.5f}},
              Shaded(Darker(colour, 0.1f)));
    Shine(d, 0.47f, 0.3f, 0.03f);
}

void Core(Drawing& d, Rgba colour) {
    // The glow is three translucent discs of radius 0.38, 0.30 and 0.22. They add up towards the
    // centre, where three layers of alpha 0.18 cover about 45%.
    for (int i = 3; i > 0; --i)
        d.Circle(0.5f, 0.5f, 0.14f + 0.08f * static_cast<float>(i),
                 {{colour.r, colour.g, colour.b, 0.18f}, {colour.r, colour.g, colour.b, 0.12f}}, 0);
    d.Circle(0.5f, 0.5f, 0.2f, Shaded(Lighter(colour, 0.3f)));
    d.Star(0.5f, 0.5f, 0.12f, 0.04f, 4, Shaded(FromHex("#FFFFFF")), 0);
}

void Rune(Drawing& d, Rgba colour) {
    Points hexagon;
    // Corners lie 60 degrees apart starting at angle 0, so the hexagon has points at left and
    // right and flat edges at top and bottom. The second corner, for example, is at about (0.67,
    // 0.79).
    for (int i = 0; i < 6; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 3;
        hexagon.emplace_back(0.5f + 0.34f * std::cos(angle), 0.5f + 0.34f * std::sin(angle));
    }
    d.Polygon(hexagon, Shaded(colour));
    d.Box(0.5f, 0.5f, 0.03f, 0.16f, 0.01f, Shaded(FromHex("#FFF3B0")), 0.01f);
    d.Polygon({{0.5f, 0.36f}, {0.62f, 0.46f}, {0.58f, 0.5f}, {0.5f, 0.43f}}, Shaded(FromHex("#FFF3B0")),
              0.01f);
    Shine(d, 0.38f, 0.32f, 0.04f);
}

void Arrow(Drawing& d, Rgba colour) {
    d.Circle(0.5f, 0.5f, 0.36f, Shaded(Darker(colour, 0.4f)));
    d.Polygon({{0.5f, 0.2f},
               {0.76f, 0.5f},
               {0.6f, 0.5f},
               {0.6f, 0.78f},
               {0.4f, 0.78f},
               {0.4f, 0.5f},
               {0.24f, 0.5f}},
              Shaded(colour));
}

void Trophy(Drawing& d, Rgba colour) {
    d.Box(0.5f, 0.84f, 0.22f, 0.05f, 0.02f, Shaded(Darker(colour, 0.2f)));
    d.Box(0.5f, 0.72f, 0.05f, 0.1f, 0.01f, Shaded(colour));
    // The handles are whole rings drawn before the bowl, so only the parts outside it show.
    d.Ring(0.3f, 0.38f, 0.1f, 0.04f, Shaded(colour), 0.015f);
    d.Ring(0.7f, 0.38f, 0.1f, 0.04f, Shaded(colour), 0.015f);
    d.Shape(
        [](float x, float y) {
            // Cuts the circle flat at y = 0.2 to form the rim of the bowl. From 0.62 down the
            // second term is 0 and changes nothing, as the circle already ends at 0.6.
            return std::max(Drawing::CircleDistance(x, y, 0.5f, 0.3f, 0.3f), y - 0.62f < 0 ? 0.2f - y : 0.0f);
        },
        Shaded(colour), 0.2f, 0.6f);
    d.Star(0.5f, 0.4f, 0.1f, 0.045f, 5, Shaded(FromHex("#FFFFFF")), 0.01f);
}

// Fixed names are matched whole and tiered ones by prefix. Some families take their colour from
// the tier in the name, others from the item's quality, so both must be set for the icon to look
// right.
Picture ItemIcon(const ItemLook& item, int size) {
    Drawing d(size);
    const std::string& name = item.icon;
    // The tier is the name's last character, which must be a digit: icon_berry_3 gives 3, and a 0
    // is raised to 1. Being a lambda, it runs only in branches that have matched a prefix, so it
    // is not called on an empty name.
    const auto tier = [&name] { return std::max(1, name.back() - '0'); };
    static const char* const berries[] = {"#E85A5A", "#F0A030", "#B45AE0", "#FFD94A"};
    static const char* const drops[] = {"#5AB4FF", "#5AE0C0", "#FF7AC0", "#FFFFFF"};
    static const char* const metals[] = {"#8A5A2E", "#C0C8D0", "#F2C94C", "#7AE0FF"};
    if (name == "icon_gold")
        Coin(d, FromHex("#F2C94C"), false);
    else if (name == "icon_diamond")
        Gem(d, FromHex("#5AD8FF"));
    else if (name == "icon_arena_score")
        Trophy(d, FromHex("#F2C94C"));
    else if (name == "icon_arena_coin")
        Coin(d, FromHex("#8FB8E8"), true);
    else if (name == "icon_role_exp")
        Arrow(d, FromHex("#6AE05A"));
    else if (name.starts_with("icon_berry_"))
        Berry(d, TierColour(berries, tier()), tier());
    else if (name.starts_with("icon_dew_"))
        Drop(d, TierColour(drops, tier()), tier());
    else if (name.starts_with("icon_revive_"))
        Cross(d, FromHex("#E8473C"), tier() > 1);
    else if (name.starts_with("icon_notes_"))
        Scroll(d, QualityColour(item.quality), tier());
    else if (name.starts_with("icon_seal_"))
        SealCard(d, QualityColour(item.quality), tier());
    else if (name.starts_with("icon_box_"))
        Chest(d, TierColour(metals, tier()), tier());
    else if (name.starts_with("icon_fragment_"))
        Fragment(d, QualityColour(item.quality), item.species);
    else if (name == "icon_starsand")
        Sand(d);
    else if (name == "icon_star_crystal")
        Crystal(d, FromHex("#B48CFF"));
    else if (name == "icon_flawless_core")
        Core(d, FromHex("#FF8A5A"));
    else if (name == "icon_rune_gem")
        Rune(d, FromHex("#4AA8A0"));
    else
        Gem(d, QualityColour(item.quality));
    return std::move(d.Result());
}

// The frame of an item tile: a dark well inside a border of the quality's colour.
Picture Frame(int quality, int size) {
    Drawing d(size);
    // Quality 0 has its own bluish grey here instead of the grey QualityColour would give.
    const Rgba colour = quality == 0 ? FromHex("#5A5F6A") : QualityColour(quality);
    d.Box(0.5f, 0.5f, 0.47f, 0.47f, 0.1f, Shaded(colour), 0.02f);
    // Laid inside the first box, so what remains visible of that one is the border.
    d.Box(0.5f, 0.5f, 0.4f, 0.4f, 0.07f, {Darker(colour, 0.55f), Darker(colour, 0.75f)}, 0);
    d.Box(0.5f, 0.14f, 0.3f, 0.015f, 0.01f, {Lighter(colour, 0.6f), Lighter(colour, 0.6f)}, 0);
    return std::move(d.Result());
}

Picture StarPicture(Rgba colour, int size) {
    Drawing d(size);
    d.Star(0.5f, 0.53f, 0.44f, 0.2f, 5, Shaded(colour), 0.04f);
    Shine(d, 0.42f, 0.4f, 0.05f);
    return std::move(d.Result());
}

Picture Mark(Rgba colour, int size) {
    Drawing d(size);
    d.Ring(0.5f, 0.5f, 0.36f, 0.12f, Shaded(colour), 0.04f);
    return std::move(d.Result());
}

Picture Light(Rgba colour, bool lit, int size) {
    Drawing d(size);
    // The halo goes under the lamp and the highlight over it, hence two separate tests. An unlit
    // lamp has neither.
    if (lit)
        d.Circle(0.5f, 0.5f, 0.46f,
                 {{colour.r, colour.g, colour.b, 0.35f}, {colour.r, colour.g, colour.b, 0.2f}}, 0);
    d.Circle(0.5f, 0.5f, 0.3f, Shaded(colour), 0.05f);
    if (lit)
        Shine(d, 0.42f, 0.4f, 0.07f);
    return std::move(d.Result());
}

// A shield in the grade's colour with as many stars as the grade's number.
Picture Grade(int grade, int count, int size) {
    static const char* const colours[] = {"#8A8F96", "#C8894A", "#C0C8D0", "#F2C94C", "#4CC97A",
                                          "#3C8DE0", "#A05BE0", "#5AD8FF", "#E8473C"};
    // Nine colours for grades 0 to 8; grades beyond either end reuse the nearest one.
    const Rgba colour = FromHex(colours[std::clamp(grade, 0, 8)]);
    Drawing d(size);
    const Points shield{{0.5f, 0.06f}, {0.88f, 0.18f}, {0.84f, 0.56f},
                        {0.5f, 0.94f}, {0.16f, 0.56f}, {0.12f, 0.18f}};
    d.Polygon(shield, Shaded(colour), 0.035f);
    d.Polygon({{0.5f, 0.16f}, {0.76f, 0.25f}, {0.73f, 0.53f}, {0.5f, 0.81f}, {0.27f, 0.53f}, {0.24f, 0.25f}},
              {Darker(colour, 0.35f), Darker(colour, 0.6f)}, 0);
    // Grades count from 0, so grade 0 shows one star. The count limits how many are drawn.
    const int stars = std::min(grade + 1, count);
    for (int i = 0; i < stars; ++i) {
        // Stars fill rows of three and each row is centred by its own number. Five stars make rows
        // of 3 and 2, and the second row lands at x = 0.425 and 0.575.
        const int row = i / 3, column = i % 3, inRow = std::min(3, stars - row * 3);
        const float x = 0.5f + (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * 0.15f;
        d.Star(x, 0.32f + 0.15f * static_cast<float>(row), 0.065f, 0.028f, 5, Shaded(FromHex("#FFF3B0")),
               0.012f);
    }
    return std::move(d.Result());
}

// A medal on a ribbon: gold, silver, bronze for places 1 to 3, with the place as raised dots.
Picture RankMedal(int place, int size) {
    static const char* const metals[] = {"#F2C94C", "#C0C8D0", "#C8894A"};
    const Rgba metal = FromHex(metals[std::clamp(place - 1, 0, 2)]);
    Drawing d(size);
    // Both ribbon strips are drawn before the medal so that the disc covers their lower ends.
    d.Polygon({{0.3f, 0.04f}, {0.46f, 0.04f}, {0.56f, 0.42f}, {0.42f, 0.46f}}, Shaded(FromHex("#D84A4A")),
              0.025f);
    d.Polygon({{0.7f, 0.04f}, {0.54f, 0.04f}, {0.44f, 0.42f}, {0.58f, 0.46f}}, Shaded(FromHex("#3C78D8")),
              0.025f);
    d.Circle(0.5f, 0.62f, 0.3f, Shaded(metal), 0.035f);
    d.Circle(0.5f, 0.62f, 0.22f, {Darker(metal, 0.1f), Darker(metal, 0.3f)}, 0);
    // The dots are centred as a group: place 3 puts them at x = 0.37, 0.5 and 0.63, place 1 at 0.5
    // alone.
    for (int i = 0; i < place; ++i)
        d.Circle(0.5f + (static_cast<float>(i) - static_cast<float>(place - 1) / 2) * 0.13f, 0.62f, 0.05f,
                 Shaded(Lighter(metal, 0.5f)), 0.012f);
    return std::move(d.Result());
}

} // namespace

// Items come first, in the order given, then the fixed sprites. Names are not checked for
// duplicates, so two items with the same icon name give two entries.
std::vector<NamedPicture> DrawSprites(const std::vector<ItemLook>& items,
                                      const std::vector<std::string>& grades, int size) {
    std::vector<NamedPicture> sprites;
    for (const ItemLook& item : items)
        sprites.push_back({"pack_item", item.icon, ItemIcon(item, size)});
    // The frame for quality 0 has a name of its own, outside the numbered series made by the loop
    // below.
    sprites.push_back({"pack_item", "bg_8", Frame(0, size)});
    for (int quality = 1; quality <= 5; ++quality)
        sprites.push_back({"pack_item", "item_bg_" + std::to_string(quality), Frame(quality, size)});
    sprites.push_back({"pack_monstericon", "star_yellow", StarPicture(FromHex("#FFD24A"), size)});
    sprites.push_back({"pack_monstericon", "star_red", StarPicture(FromHex("#F0483C"), size)});
    sprites.push_back({"pack_monstericon", "star_diamond", StarPicture(FromHex("#9AF0FF"), size)});
    sprites.push_back({"pack_monstericon", "quan_hong", Mark(FromHex("#E8473C"), size)});
    sprites.push_back({"pack_monstericon", "quan_lan", Mark(FromHex("#3C8DE0"), size)});
    sprites.push_back({"pack_monstericon", "monster_light_red", Light(FromHex("#F0483C"), true, size)});
    sprites.push_back({"pack_monstericon", "monster_light_yellow", Light(FromHex("#FFD24A"), true, size)});
    sprites.push_back({"pack_monstericon", "monster_light_greed", Light(FromHex("#5BDF4A"), true, size)});
    sprites.push_back({"pack_monstericon", "monster_light_null", Light(FromHex("#4A4E58"), false, size)});
    // A grade is simply the position of its name in the list, so reordering the list changes which
    // badge each name gets. Names past the ninth repeat the last colour with nine stars.
    for (size_t grade = 0; grade < grades.size(); ++grade)
        sprites.push_back({"pack_arena", grades[grade], Grade(static_cast<int>(grade), 9, size)});
    for (int place = 1; place <= 3; ++place)
        sprites.push_back({"pack_arena", "icon_rank" + std::to_string(place), RankMedal(place, size)});
    return sprites;
}
