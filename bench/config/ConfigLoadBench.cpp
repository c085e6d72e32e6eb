// bench_config_load [DATA_DIR] [benchmark flags]: loads the twenty table packages of DATA_DIR/json.
// DATA_DIR defaults to $SB_BENCH_DATA, then the build's data folder; when that holds no tables yet,
// the test fixtures are packed into a temp folder and measured instead.

#include "config/AssetPackage.h"
#include "config/AssetPackageWriter.h"
#include "config/FileBytes.h"
#include "config/JsonModule.h"
#include "config/JsonTableReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

#define SB_DOCUMENT_NAME(Document, list) std::string(Document::kDocumentName),
const std::vector<std::string> kDocuments = {SB_CONFIG_TABLES(SB_DOCUMENT_NAME)};
#undef SB_DOCUMENT_NAME

std::string g_DataDir;
std::string g_PackedFixtures;

std::string PackagePath(const std::string& dataDir, const std::string& name) {
    return dataDir + "/json/" + name + ".bundle3d";
}

bool HasEveryPackage(const std::string& dataDir) {
    for (const std::string& name : kDocuments) {
        if (!fs::exists(PackagePath(dataDir, name))) {
            return false;
        }
    }
    return true;
}

std::string PackFixtures() {
    fs::path folder = fs::temp_directory_path() / ("sb-bench-config-" + std::to_string(getpid()));
    fs::create_directories(folder / "json");
    for (const std::string& name : kDocuments) {
        std::string text;
        std::string error;
        AssetPackageWriter writer;
        if (!FileBytes::Read(std::string(SB_CONFIG_FIXTURES) + "/json/" + name + ".json", text, error) ||
            !writer.Add(name, text, error) || !writer.WriteFile(PackagePath(folder.string(), name), error)) {
            std::fprintf(stderr, "bench_config_load: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return folder.string();
}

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
    int32_t lastId = module.listMonsterInfoJson.empty() ? 0 : module.listMonsterInfoJson.back().id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(module.GetMonsterInfoJsonItemById(lastId));
    }
    state.counters["rows"] = static_cast<double>(module.listMonsterInfoJson.size());
}
BENCHMARK(BM_LookupLastMonster);

// The reader alone over a monster table of N made-up rows, to see how it scales past today's content.
void BM_ReadMonsterTableOfRows(benchmark::State& state) {
    std::string text = "{\"listMonsterInfoJson\": [";
    for (int64_t row = 0; row < state.range(0); ++row) {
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
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadMonsterTableOfRows)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    g_DataDir = ChooseDataDir(argc, argv);
    if (!HasEveryPackage(g_DataDir)) {
        std::fprintf(stderr, "bench_config_load: %s/json lacks some of the twenty packages\n",
                     g_DataDir.c_str());
        return 1;
    }
    if (argc > 1 && argv[1][0] != '-') {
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_PackedFixtures.empty()) {
        fs::remove_all(g_PackedFixtures);
    }
    return 0;
}
