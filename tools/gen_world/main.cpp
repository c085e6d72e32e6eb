// sb-gen-world MAP.json SCENE.json: builds the world scene from the map's readable data: the
// ground and its regions, walls with their passes, houses, trees, rocks, hills, water with its
// bridges, paths, the seal stones, a sky, the NPC and wild-group placements and the scene's
// controllers and cameras.
#include "WorldPieces.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using pieces::json;

// A missing index or a value that is not a number throws a json exception, which main reports
// together with the map's file name. The map lists x first and z second in its pairs.
float At(const json& pair, int index) {
    return pair.at(index).get<float>();
}

std::string Numbered(const std::string& prefix, size_t index) {
    return prefix + std::to_string(index);
}

// The "height" of the map is the level of the upper face, which the other pieces stand on.
json Ground(const json& map) {
    const json& ground = map.at("ground");
    const float x0 = At(ground.at("min"), 0);
    const float z0 = At(ground.at("min"), 1);
    const float x1 = At(ground.at("max"), 0);
    const float z1 = At(ground.at("max"), 1);
    const float y = ground.at("height").get<float>();
    // The box is 1 thick and centred half a unit down, which puts its top exactly at y. The map's
    // colours have no alpha, so "FF" is appended here and wherever else one is passed on.
    json node = pieces::Mesh("Ground", "Box", {(x0 + x1) / 2, y - 0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0},
                             ground.at("color").get<std::string>() + "FF");
    // This is the one collider marked walkable; those of walls, water and trees are left without
    // the flag.
    node["components"].push_back({{"type", "BoxCollider"}, {"walkable", true}});
    return node;
}

// The group sits at the origin, so the regions keep their world coordinates. The other groups of
// the terrain are placed the same way.
json Regions(const json& map, float y) {
    json list = json::array();
    for (const json& region : map.at("regions")) {
        const float x0 = At(region.at("min"), 0);
        const float z0 = At(region.at("min"), 1);
        const float x1 = At(region.at("max"), 0);
        const float z1 = At(region.at("max"), 1);
        // The sheet's top is 0.009 above the ground, below the shores (0.011), paths (0.017) and
        // shadows (0.020). These small steps keep flat layers that overlap from sharing a surface;
        // a new layer needs a height of its own.
        list.push_back(pieces::Mesh(region.at("name"), "Box", {(x0 + x1) / 2, y + 0.004f, (z0 + z1) / 2},
                                    {x1 - x0, 0.01f, z1 - z0}, region.at("color").get<std::string>() + "FF"));
    }
    return pieces::Node("Regions", {0, 0, 0}, std::move(list));
}

// Draws one rectangle of water. Without a bridge it is a single blocking sheet; with one it is
// two, to the left and right of the crossing, plus a drawn strip beneath the deck.
json WaterBody(const json& water, float y) {
    const std::string name = water.at("name");
    const float x0 = At(water.at("min"), 0);
    const float z0 = At(water.at("min"), 1);
    const float x1 = At(water.at("max"), 0);
    const float z1 = At(water.at("max"), 1);
    const std::string color = water.value("color", std::string("#3E7FA8")) + "FF";
    json parts = json::array();
    // A bridge crosses the water from bank to bank: the water blocks the way on both sides of it.
    std::vector<std::pair<float, float>> spans = {{x0, x1}};
    if (water.contains("bridge")) {
        const json& bridge = water.at("bridge");
        const float bx0 = At(bridge.at("min"), 0);
        const float bx1 = At(bridge.at("max"), 0);
        // The bridge must lie within the water's x range. With water from 0 to 40 and a bridge
        // from 18 to 22, the blocking spans are 0 to 18 and 22 to 40, and the gap between them
        // stays passable.
        spans = {{x0, bx0}, {bx1, x1}};
        parts.push_back(
            pieces::Bridge("Bridge", bx0, At(bridge.at("min"), 1), bx1, At(bridge.at("max"), 1), y));
        // A plain mesh fills the gap in the water without blocking it. Its top, 0.04 above the
        // ground, is below the underside of the deck at 0.06.
        parts.push_back(pieces::Mesh("UnderBridge", "Box", {(bx0 + bx1) / 2, y + 0.03f, (z0 + z1) / 2},
                                     {bx1 - bx0, 0.02f, z1 - z0}, color));
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto [a, b] = spans[i];
        // The sheet is 0.25 thick and its top is 0.045 above the ground, so it covers the shore
        // where the two overlap.
        parts.push_back(pieces::Water(Numbered("Water", i), {(a + b) / 2, y - 0.08f, (z0 + z1) / 2},
                                      {b - a, 0.25f, z1 - z0}, color));
    }
    // The shore reaches 0.6 beyond the water on each side; only that rim shows, as the rest lies
    // under the sheet.
    parts.push_back(pieces::Mesh("Shore", "Box", {(x0 + x1) / 2, y + 0.006f, (z0 + z1) / 2},
                                 {x1 - x0 + 1.2f, 0.01f, z1 - z0 + 1.2f}, "#A89468FF"));
    return pieces::Node(name, {0, 0, 0}, std::move(parts));
}

// Distance is measured on the ground plane, ignoring height. A spot exactly at the limit does not
// count as near, and an empty list gives false.
bool NearAny(float x, float z, const json& spots, float distance) {
    for (const json& spot : spots)
        if (std::hypot(x - At(spot.at("pos"), 0), z - At(spot.at("pos"), 1)) < distance)
            return true;
    return false;
}

// Scatters trees at random inside each forest's rectangle, then adds the trees placed by hand. One
// index runs through both, so their names stay unique.
json Forests(const json& map, float y, pieces::Random& random) {
    json list = json::array();
    size_t index = 0;
    for (const json& forest : map.at("forests")) {
        const int count = forest.at("count");
        // The limit of 20 tries per tree ends the loop even when clearings cover the whole
        // rectangle: a count of 30 stops after 600 tries, possibly with fewer trees than asked
        // for. Rejected tries use up draws too, so moving an NPC or a group can shift the trees
        // that follow.
        for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
            const float x = random.Range(At(forest.at("min"), 0), At(forest.at("max"), 0));
            const float z = random.Range(At(forest.at("min"), 1), At(forest.at("max"), 1));
            // Clearings: the groups roam, the NPCs stand and the paths run free of trunks.
            if (NearAny(x, z, map.at("groups"), 8) || NearAny(x, z, map.at("npcs"), 4) ||
                NearAny(x, z, map.at("stones"), 4))
                continue;
            list.push_back(pieces::Tree(Numbered("Tree", index++), forest.at("kind"), x, z,
                                        random.Range(0.8f, 1.3f), y));
            ++placed;
        }
    }
    // Trees placed by hand are not tested against the clearings, keep the scale 1 and take no
    // draws.
    for (const json& tree : map.at("trees"))
        list.push_back(pieces::Tree(Numbered("Tree", index++), tree.at("kind"), At(tree.at("pos"), 0),
                                    At(tree.at("pos"), 1), 1.0f, y));
    return pieces::Node("Trees", {0, 0, 0}, std::move(list));
}

// Builds everything that stands on the ground. Each section of the map must be present, though its
// list may be empty. Walls, forests and rocks draw from the shared generator in this order, so an
// extra piece of wall also changes the forests and rocks, and swapping the sections would change
// the whole map.
json Terrain(const json& map, pieces::Random& random) {
    const float y = map.at("ground").at("height").get<float>();
    json parts = json::array({Ground(map), Regions(map, y)});
    json paths = json::array();
    size_t index = 0;
    for (const json& path : map.at("paths")) {
        const json& points = path.at("points");
        // A path of n points gives n - 1 segments. Comparing i + 1 with the size, instead of i
        // with the size less one, keeps an empty list from wrapping round to a huge count. The
        // index runs on across paths to keep the names apart.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            paths.push_back(pieces::PathSegment(Numbered("Path", index++), At(points[i], 0), At(points[i], 1),
                                                At(points[i + 1], 0), At(points[i + 1], 1), path.at("width"),
                                                y));
    }
    parts.push_back(pieces::Node("Paths", {0, 0, 0}, std::move(paths)));
    json walls = json::array();
    for (const json& wall : map.at("walls"))
        walls.push_back(pieces::Wall(wall.at("name"), wall.at("kind"), At(wall.at("from"), 0),
                                     At(wall.at("from"), 1), At(wall.at("to"), 0), At(wall.at("to"), 1), y,
                                     random));
    parts.push_back(pieces::Node("Walls", {0, 0, 0}, std::move(walls)));
    json water = json::array();
    for (const json& body : map.at("water"))
        water.push_back(WaterBody(body, y));
    parts.push_back(pieces::Node("Water", {0, 0, 0}, std::move(water)));
    json houses = json::array();
    // The size pair is width, then depth, of the walls; "rot" is in degrees.
    for (const json& house : map.at("houses"))
        houses.push_back(pieces::House(house.at("name"), At(house.at("pos"), 0), At(house.at("pos"), 1),
                                       At(house.at("size"), 0), At(house.at("size"), 1), house.at("rot"),
                                       house.at("wall").get<std::string>() + "FF",
                                       house.at("roof").get<std::string>() + "FF", y));
    parts.push_back(pieces::Node("Houses", {0, 0, 0}, std::move(houses)));
    parts.push_back(Forests(map, y, random));
    json rocks = json::array();
    index = 0;
    for (const json& rock : map.at("rocks"))
        rocks.push_back(pieces::Rock(Numbered("Rock", index++), At(rock.at("pos"), 0), At(rock.at("pos"), 1),
                                     rock.at("size"), y, random));
    // Ruins continue the count of the rocks in the same group: after five rocks the first one is
    // Ruin5. Their size has three values, width, height and depth, and half the height is added to
    // y so that the block stands on the ground.
    for (const json& ruin : map.at("ruins")) {
        const json& size = ruin.at("size");
        rocks.push_back(pieces::Solid(Numbered("Ruin", index++), "Box",
                                      {At(ruin.at("pos"), 0), y + At(size, 1) / 2, At(ruin.at("pos"), 1)},
                                      {At(size, 0), At(size, 1), At(size, 2)}, "#8A8A80FF"));
    }
    const json& bell = map.at("bell");
    // The parts are relative to the bell's foot: the posts rise from 0 to 2.5, into the beam that
    // spans 2.3 to 2.7.
    rocks.push_back(pieces::Node(
        "GreatBell", {At(bell.at("pos"), 0), y, At(bell.at("pos"), 1)},
        json::array({pieces::Solid("Frame", "Box", {0, 2.5f, 0}, {4, 0.4f, 1}, "#5A4A3AFF"),
                     pieces::Mesh("PostL", "Box", {-1.8f, 1.25f, 0}, {0.4f, 2.5f, 0.4f}, "#5A4A3AFF"),
                     pieces::Mesh("PostR", "Box", {1.8f, 1.25f, 0}, {0.4f, 2.5f, 0.4f}, "#5A4A3AFF"),
                     pieces::Mesh("Bell", "Sphere", {0, 1.6f, 0}, {2.0f, 2.2f, 2.0f}, "#B08D3CFF"),
                     pieces::Mesh("Lip", "Cylinder", {0, 0.7f, 0}, {2.3f, 0.2f, 2.3f}, "#9A7A30FF")})));
    parts.push_back(pieces::Node("Rocks", {0, 0, 0}, std::move(rocks)));
    json hills = json::array();
    index = 0;
    for (const json& hill : map.at("hills"))
        hills.push_back(pieces::Hill(Numbered("Hill", index++), At(hill.at("pos"), 0), At(hill.at("pos"), 1),
                                     hill.at("radius"), hill.at("height"), y));
    parts.push_back(pieces::Node("Hills", {0, 0, 0}, std::move(hills)));
    json fences = json::array();
    index = 0;
    for (const json& fence : map.at("fences"))
        fences.push_back(pieces::FenceLine(Numbered("Fence", index++), At(fence.at("from"), 0),
                                           At(fence.at("from"), 1), At(fence.at("to"), 0),
                                           At(fence.at("to"), 1), y));
    parts.push_back(pieces::Node("Fences", {0, 0, 0}, std::move(fences)));
    json stones = json::array();
    // Stones are named by their id from the map and not by their place in the list, so reordering
    // the list keeps the names.
    for (const json& stone : map.at("stones"))
        stones.push_back(pieces::SealStone("SealStone" + std::to_string(stone.at("id").get<int>()),
                                           At(stone.at("pos"), 0), At(stone.at("pos"), 1), y));
    parts.push_back(pieces::Node("SealStones", {0, 0, 0}, std::move(stones)));
    return pieces::Node("Terrain", {0, 0, 0}, std::move(parts));
}

// The sun's position and the clouds are in world coordinates, independent of the ground's height.
// The shapes are plain meshes without colliders. The colour behind them is not set here but as the
// main camera's clear colour.
json Sky(const json& map, pieces::Random& random) {
    const json& sky = map.at("sky");
    json parts = json::array();
    const json& sun = sky.at("sun");
    parts.push_back(
        pieces::Mesh("Sun", "Sphere", {At(sun, 0), At(sun, 1), At(sun, 2)}, {14, 14, 14}, "#FFF2B0FF"));
    const int clouds = sky.at("clouds");
    for (int i = 0; i < clouds; ++i) {
        // Four separate statements fix the order of the draws: x, z, height, size. The puffs are
        // all derived from the one size, so a cloud keeps its proportions; a size of 5 gives a
        // middle puff of 10 by 3 by 5.
        const float x = random.Range(-30, 158);
        const float z = random.Range(-30, 158);
        const float h = random.Range(48, 62);
        const float s = random.Range(4, 9);
        parts.push_back(pieces::Node(
            "Cloud" + std::to_string(i), {x, h, z},
            json::array({pieces::Mesh("Puff0", "Sphere", {0, 0, 0}, {s * 2, s * 0.6f, s}, "#FFFFFFFF"),
                         pieces::Mesh("Puff1", "Sphere", {s * 0.7f, s * 0.2f, 0.3f},
                                      {s * 1.2f, s * 0.6f, s * 0.8f}, "#F4F8FFFF"),
                         pieces::Mesh("Puff2", "Sphere", {-s * 0.6f, s * 0.1f, -0.2f},
                                      {s, s * 0.5f, s * 0.7f}, "#EEF4FCFF")})));
    }
    return pieces::Node("Sky", {0, 0, 0}, std::move(parts));
}

// Turns a list of the map into bare nodes that hold a position, a turn and one component with the
// entry's id. The caller chooses the component, so NPCs and wild groups share this code. Ids
// should be unique within a list, because the node names are made from them.
json Placements(const json& map, const std::string& list, const std::string& parent,
                const std::string& prefix, const std::string& component) {
    const float y = map.at("ground").at("height").get<float>();
    json children = json::array();
    for (const json& entry : map.at(list)) {
        const int id = entry.at("id");
        json node =
            pieces::Node(prefix + std::to_string(id), {At(entry.at("pos"), 0), y, At(entry.at("pos"), 1)});
        // "rot" is optional and falls back to 0, so entries that need no facing can leave it out.
        node["rotation"] = json::array({0, entry.value("rot", 0.0f), 0});
        node["components"] = json::array({{{"type", component}, {"id_json", id}}});
        children.push_back(std::move(node));
    }
    return pieces::Node(parent, {0, 0, 0}, std::move(children));
}

// The battle stage's floor; the stage stands apart from the map so the world never shows behind it.
json BattleGround() {
    // The floor is 0.1 thick and centred 0.05 down, so its top is at y = 0 of the stage, level
    // with the nodes for both sides.
    json ground = pieces::Node("Ground", {0, -0.05f, 0});
    ground["scale"] = json::array({12, 0.1, 12});
    ground["components"] =
        json::array({{{"type", "MeshRenderer"}, {"shape", "Box"}, {"color", "#5E8C4AFF"}}});
    return ground;
}

json Scene(const json& map) {
    // One generator serves the whole scene; the helpers take it by reference, since a copy would
    // repeat the same numbers.
    pieces::Random random(map.at("seed").get<uint32_t>());
    const std::string skyColor = map.at("sky").at("color").get<std::string>() + "FF";
    json camera = pieces::Node("Main Camera", {61, 14, 58});
    camera["rotation"] = json::array({36.87, 0, 0});
    camera["components"] = json::array(
        {{{"type", "Camera"}, {"main", true}, {"fieldOfView", 50}, {"far", 400}, {"clearColor", skyColor}},
         {{"type", "MainCameraController"}},
         {{"type", "UICameraController"}}});
    json mapCamera = pieces::Node("MapCamera", {61, 70, 65});
    mapCamera["rotation"] = json::array({90, 0, 0});
    mapCamera["components"] = json::array({{{"type", "Camera"},
                                            {"targetTexture", "RenderTextureMap"},
                                            {"depth", -1},
                                            {"fieldOfView", 40},
                                            {"clearColor", "#2B3A55FF"}},
                                           {{"type", "MapCameraController"}}});
    // Unlike the other positions this one has three values: the stage's height is given in the map
    // and does not follow the ground.
    const json& fight = map.at("fight").at("pos");
    json nodeFight = pieces::Node("NodeFight", {At(fight, 0), At(fight, 1), At(fight, 2)},
                                  json::array({BattleGround(), pieces::Node("NodeOur", {0, 0, 0}),
                                               pieces::Node("NodeEnemys", {0, 0, 0})}));
    nodeFight["components"] = json::array({{{"type", "FightController"}},
                                           {{"type", "FightAllActionController"}},
                                           {{"type", "LevelUpSkillController"}}});
    json controller = pieces::Node("Controller", {0, 0, 0});
    controller["components"] = json::array(
        {{{"type", "NpcModule"}}, {{"type", "MonsterGroupModule"}}, {{"type", "GameController"}}});
    // The items in braces are evaluated from left to right, so the terrain takes its draws before
    // the sky. Moving Sky ahead of Terrain would change walls, trees and rocks as well as the
    // clouds.
    return {{"name", "GameScene"},
            {"children", json::array({camera, mapCamera, Terrain(map, random), Sky(map, random),
                                      Placements(map, "npcs", "NodeNpcObj", "Npc", "NpcController"),
                                      Placements(map, "groups", "NodeMonsterGroup", "MonsterGroup",
                                                 "MonsterGroupController"),
                                      pieces::Node("NodeRole", {0, 0, 0}), nodeFight, controller})}};
}

} // namespace

// Returns 2 for wrong usage and 1 when reading, building or writing fails, so a build step can
// tell that there is no good scene.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sb-gen-world MAP.json SCENE.json\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        // Parsing comes before the output is opened, because opening truncates the file: a map
        // with a syntax error leaves an existing scene as it was.
        json map = json::parse(in);
        std::ofstream out(argv[2]);
        out << Scene(map).dump(1) << "\n";
        // This one check also catches a file that could not be opened, as the stream then stays in
        // its failed state through the write.
        if (!out) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const json::exception& error) {
        // Syntax errors, missing keys and values of the wrong type all derive from
        // json::exception, so the builders above can read the map without checks of their own.
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
