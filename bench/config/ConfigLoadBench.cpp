// bench_config_load [DATA_DIR] [benchmark flags]: loads the twenty table packages of DATA_DIR/json.
// DATA_DIR defaults to $SB_BENCH_DATA, then the build's data folder (the game's real tables); when
// that holds no tables yet, the test fixtures are packed into a temp folder and measured instead.
// After the run it prints the load against its floor: reading the same files plus a simdjson parse
// of the same JSON texts.
#include "FigureReporter.h"

#include "config/AssetPackage.h"
#include "config/AssetPackageWriter.h"
#include "config/Crc32.h"
#include "config/FileBytes.h"
#include "config/JsonModule.h"
#include "config/JsonTableReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// SB_CONFIG_TABLES applies this macro to each table, which turns the table list into a list of
// document names. A table added there is picked up here without an edit.
#define SB_DOCUMENT_NAME(Document, list) std::string(Document::kDocumentName),
const std::vector<std::string> kDocuments = {SB_CONFIG_TABLES(SB_DOCUMENT_NAME)};
#undef SB_DOCUMENT_NAME

// Set once at the start of main and read by the benchmarks, which take no path of their own.
std::string g_DataDir;
// Stays empty unless fixtures were packed, and main relies on that to decide whether there is a
// folder to delete.
std::string g_PackedFixtures;

std::string PackagePath(const std::string& dataDir, const std::string& name) {
    return dataDir + "/json/" + name + ".bundle3d";
}

// Checks only that the files exist, not that they can be opened, and stops at the first one
// missing.
bool HasEveryPackage(const std::string& dataDir) {
    for (const std::string& name : kDocuments) {
        if (!fs::exists(PackagePath(dataDir, name))) {
            return false;
        }
    }
    return true;
}

// Packs each fixture's JSON text into a package of its own, under the same json/ layout as real
// data, so the benchmarks need no special case. The process id in the folder name keeps
// simultaneous runs apart.
std::string PackFixtures() {
    fs::path folder = fs::temp_directory_path() / ("sb-bench-config-" + std::to_string(getpid()));
    fs::create_directories(folder / "json");
    for (const std::string& name : kDocuments) {
        std::string text;
        std::string error;
        AssetPackageWriter writer;
        // The steps run left to right and stop at the first failure, so error holds the message of
        // the step that failed.
        if (!FileBytes::Read(std::string(SB_CONFIG_FIXTURES) + "/json/" + name + ".json", text, error) ||
            !writer.Add(name, text, error) || !writer.WriteFile(PackagePath(folder.string(), name), error)) {
            std::fprintf(stderr, "bench_config_load: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return folder.string();
}

// A first argument that does not begin with '-' is taken as the folder and beats the environment
// variable, which beats the default. Only the default is tested for its packages here; main checks
// whichever folder was chosen.
std::string ChooseDataDir(int argc, char** argv) {
    if (argc > 1 && argv[1][0] != '-') {
        return argv[1];
    }
    if (const char* fromEnvironment = std::getenv("SB_BENCH_DATA")) {
        return fromEnvironment;
    }
    if (HasEveryPackage(SB_DEFAULT_DATA_DIR)) {
        return SB_DEFAULT_DATA_DIR;
    }
    g_PackedFixtures = PackFixtures();
    return g_PackedFixtures;
}

// Sums the sizes on disk, so rates based on it count package bytes and not JSON text. file_size
// throws for a missing file, so main confirms the packages exist before this is called.
size_t TotalPackageBytes() {
    size_t total = 0;
    for (const std::string& name : kDocuments) {
        total += fs::file_size(PackagePath(g_DataDir, name));
    }
    return total;
}

// The floor: the same bytes read from disk, nothing decoded.
void BM_ReadPackageBytes(benchmark::State& state) {
    std::string bytes;
    std::string error;
    for (auto _ : state) {
        for (const std::string& name : kDocuments) {
            FileBytes::Read(PackagePath(g_DataDir, name), bytes, error);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalPackageBytes()));
}
BENCHMARK(BM_ReadPackageBytes)->Unit(benchmark::kMicrosecond);

// Copies each text out, so the strings do not depend on the package, which is gone after each
// turn. A package that does not open contributes an empty text, which simdjson rejects as a parse
// error.
std::vector<std::string> JsonTexts() {
    std::vector<std::string> texts;
    std::string error;
    for (const std::string& name : kDocuments) {
        std::optional<AssetPackage> package = AssetPackage::Open(PackagePath(g_DataDir, name), error);
        texts.emplace_back(package ? package->FirstText() : "");
    }
    return texts;
}

size_t TotalTextBytes(const std::vector<std::string>& texts) {
    size_t total = 0;
    for (const std::string& text : texts) {
        total += text.size();
    }
    return total;
}

// The fast parser's time for the same JSON texts: a DOM of each, nothing copied out.
void BM_SimdjsonParseTexts(benchmark::State& state) {
    const std::vector<std::string> texts = JsonTexts();
    // simdjson may read a little past the end of its input, so each text is copied into a buffer
    // with spare room. This happens before the loop and is not timed.
    std::vector<simdjson::padded_string> padded;
    for (const std::string& text : texts) {
        padded.emplace_back(text);
    }
    // One parser serves all texts and reuses its buffers. A parsed root is valid only until the
    // next parse, so it is consumed straight away.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const simdjson::padded_string& text : padded) {
            simdjson::dom::element root;
            if (parser.parse(text).get(root) != simdjson::SUCCESS) {
                // The benchmark is reported as an error with this message, and returning at once
                // leaves no partial rate behind.
                state.SkipWithError("simdjson refused a table");
                return;
            }
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalTextBytes(texts)));
}
BENCHMARK(BM_SimdjsonParseTexts)->Unit(benchmark::kMicrosecond);

// nlohmann/json's parse of the same texts, for comparison.
void BM_NlohmannParseTexts(benchmark::State& state) {
    const std::vector<std::string> texts = JsonTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // The arguments mean no callback and no exceptions, so bad text yields a discarded
            // value instead of ending the run. The parsed tree is destroyed within the iteration,
            // so its release is timed too.
            benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalTextBytes(texts)));
}
BENCHMARK(BM_NlohmannParseTexts)->Unit(benchmark::kMicrosecond);

// The package checksum over every package's bytes.
void BM_ChecksumPackages(benchmark::State& state) {
    // All packages are read into memory first, which keeps disk access out of the checksum's time.
    std::vector<std::string> packages(kDocuments.size());
    std::string error;
    for (size_t index = 0; index < kDocuments.size(); ++index) {
        FileBytes::Read(PackagePath(g_DataDir, kDocuments[index]), packages[index], error);
    }
    for (auto _ : state) {
        for (const std::string& bytes : packages) {
            benchmark::DoNotOptimize(Crc32::Of(bytes));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalPackageBytes()));
}
BENCHMARK(BM_ChecksumPackages)->Unit(benchmark::kMicrosecond);

// Read, checksum and split into entries, without the JSON.
void BM_OpenPackages(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (const std::string& name : kDocuments) {
            benchmark::DoNotOptimize(AssetPackage::Open(PackagePath(g_DataDir, name), error));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalPackageBytes()));
}
BENCHMARK(BM_OpenPackages)->Unit(benchmark::kMicrosecond);

// What start-up pays: JsonModule::Init over all twenty packages.
void BM_LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        // A new module per iteration makes each one load from nothing, and its destruction counts
        // towards the time as well.
        JsonModule module(g_DataDir);
        benchmark::DoNotOptimize(module.Init());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalPackageBytes()));
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

// A lookup of the last row of the largest table, the worst case of the linear scan.
void BM_LookupLastMonster(benchmark::State& state) {
    JsonModule module(g_DataDir);
    module.Init();
    // An empty table has no last row, so 0 is looked up instead of calling back() on an empty
    // list.
    int32_t lastId = module.listMonsterInfoJson.empty() ? 0 : module.listMonsterInfoJson.back().id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(module.GetMonsterInfoJsonItemById(lastId));
    }
    state.counters["rows"] = static_cast<double>(module.listMonsterInfoJson.size());
}
BENCHMARK(BM_LookupLastMonster);

// The reader alone over a monster table of N made-up rows, to see how it scales past today's content.
void BM_ReadMonsterTableOfRows(benchmark::State& state) {
    // The text is assembled before the loop. Ids run upwards from 1000, so 100 rows end at id
    // 1099, and every other field is the same in each row.
    std::string text = "{\"listMonsterInfoJson\": [";
    for (int64_t row = 0; row < state.range(0); ++row) {
        // A comma goes before each row but the first, since JSON allows none after the last.
        if (row)
            text += ',';
        text += "{\"id\": ";
        text += std::to_string(1000 + row);
        text += ", \"idL_name\": 60001, \"modelName\": \"Model\", \"modelHeight\": 1.5, \"moveSpeed\": 0.1, "
                "\"nature\": \"1_2\", \"raceInfo\": \"45_49_49_65_65_45\", \"listLevelSkill\": "
                "\"10001_1|10003_7\", "
                "\"id_exchange\": 501, \"exchangeNum\": \"10_20_30\"}";
    }
    text += "]}";
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonTableReader::Read<MonsterInfoJson>(text, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Rows per second stay comparable across the three sizes, so a drop at 10000 rows shows that
    // reading scales worse than linearly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadMonsterTableOfRows)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr double kGoalTimesFloor = 3;

// Turns the reporter's nanoseconds into microseconds and adds read and parse to form the floor.
// With a read of 400 us, a parse of 600 us and a load of 2500 us it prints 2.50 and "met"; a ratio
// of exactly 3 is a miss.
void PrintAgainstFloor(const FigureReporter& reporter) {
    const double read = reporter.Nanoseconds("BM_ReadPackageBytes") / 1000;
    const double parse = reporter.Nanoseconds("BM_SimdjsonParseTexts") / 1000;
    const double load = reporter.Nanoseconds("BM_LoadAllTables") / 1000;
    // All three figures are needed, so if one is zero or below no comparison is printed, which
    // also avoids dividing by zero.
    if (read <= 0 || parse <= 0 || load <= 0) {
        return;
    }
    const double floor = read + parse;
    std::printf("\nload every table %.0f us; floor (read %.0f us + simdjson parse %.0f us) %.0f us; "
                "load/floor %.2f, goal < %.0f: %s\n",
                load, read, parse, floor, load / floor, kGoalTimesFloor,
                load / floor < kGoalTimesFloor ? "met" : "MISS");
}

} // namespace

int main(int argc, char** argv) {
    g_DataDir = ChooseDataDir(argc, argv);
    // Catches an incomplete folder given by argument or environment before any code asks for file
    // sizes.
    if (!HasEveryPackage(g_DataDir)) {
        std::fprintf(stderr, "bench_config_load: %s/json lacks some of the twenty packages\n",
                     g_DataDir.c_str());
        return 1;
    }
    if (argc > 1 && argv[1][0] != '-') {
        // Drops the folder from the arguments by moving the program name over it: [prog, dir,
        // --flag] becomes [prog, --flag]. Left in place, it would be refused below as
        // unrecognized.
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    benchmark::AddCustomContext("data", g_DataDir);
    benchmark::AddCustomContext("package bytes", std::to_string(TotalPackageBytes()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAgainstFloor(reporter);
    benchmark::Shutdown();
    // Only a folder this run packed is deleted, and only after the last benchmark has read from
    // it. A folder the user named leaves this string empty.
    if (!g_PackedFixtures.empty()) {
        fs::remove_all(g_PackedFixtures);
    }
    return 0;
}
