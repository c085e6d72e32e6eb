/*
 * Checks the asset package format from both ends: packages made by the writer or by sb-bundle are
 * read back, and packages laid out by hand show what the reader refuses and in which words. A
 * package is magic, version, entry count, entries and a closing CRC-32 over all that precedes it,
 * so the checksum is first compared with a plain reference. Failures come back as an empty
 * optional or false, with the reason in the caller's error string; the case tables match that text
 * exactly.
 */
#include "config/AssetPackage.h"
#include "BundleTool.h"
#include "TempFolder.h"
#include "config/AssetPackageWriter.h"
#include "config/Crc32.h"
#include "config/PackageBytes.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string ValidPackage() {
    AssetPackageWriter writer;
    std::string error;
    EXPECT_TRUE(writer.Add("first", R"({"listA": []})", error)) << error;
    // The length is given because a plain literal would end at the zero byte and store "bin"; with
    // 7 the data keeps the zero and "ary" after it.
    EXPECT_TRUE(writer.Add("second", std::string("bin\0ary", 7), error)) << error;
    return writer.Bytes();
}

// A package laid out by hand: header, the given entry bytes, then a correct checksum.
std::string HandMade(uint32_t version, uint32_t entryCount, const std::string& entries) {
    std::string bytes(AssetPackage::kMagic);
    PackageBytes::AppendU32(bytes, version);
    PackageBytes::AppendU32(bytes, entryCount);
    bytes += entries;
    // The checksum is computed as an argument, before AppendU32 adds anything, so it covers
    // everything but itself. Being correct, it cannot be the reason for a refusal, which leaves
    // the version or the entries.
    PackageBytes::AppendU32(bytes, Crc32::Of(bytes));
    return bytes;
}

// Builds one entry as name length, name, data length, data. Entry("a", "xyz") takes 4 + 1 + 4 + 3
// = 12 bytes.
std::string Entry(const std::string& name, const std::string& data) {
    std::string bytes;
    PackageBytes::AppendU32(bytes, static_cast<uint32_t>(name.size()));
    bytes += name;
    PackageBytes::AppendU32(bytes, static_cast<uint32_t>(data.size()));
    return bytes + data;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends, before a
    // caller opens the file. Binary mode keeps the bytes from newline translation.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Crc32, MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32::Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of(""), 0u);
}

// The eight-byte steps and the byte-wise tail must agree with the plain bit-by-bit definition for
// every length and every start in memory.
TEST(Crc32, AgreesWithTheBitwiseDefinitionAtEveryLengthAndOffset) {
    const auto bitwise = [](std::string_view bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            // Without the cast a char such as 0x80 could be sign-extended to 0xFFFFFF80 and change
            // the upper 24 bits of crc as well.
            crc ^= static_cast<unsigned char>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        return crc ^ 0xFFFFFFFFu;
    };
    std::string bytes;
    // 37 is odd, so the 80 values stay distinct modulo 256 and a skipped or swapped byte changes
    // the input. Values above 127 occur too, the first at i = 4 with 159.
    for (int i = 0; i < 80; ++i)
        bytes.push_back(static_cast<char>(i * 37 + 11));
    // Eight neighbouring starts cover each position relative to an eight-byte boundary, wherever
    // the string's buffer lies. The lengths give up to ten full eight-byte steps, with tails of 0
    // to 7 bytes.
    for (size_t offset = 0; offset < 8; ++offset) {
        for (size_t length = 0; offset + length <= bytes.size(); ++length) {
            const std::string_view slice = std::string_view(bytes).substr(offset, length);
            EXPECT_EQ(Crc32::Of(slice), bitwise(slice)) << "offset " << offset << ", length " << length;
        }
    }
}

TEST(AssetPackage, RoundTripsEntriesInOrderThroughAFile) {
    TempFolder folder;
    AssetPackageWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Add("table", "{\"中文\": 1}", error));
    ASSERT_TRUE(writer.Add("empty", "", error));
    // 70000 is more than 16 bits can count, so a length cut to two bytes would show up here.
    ASSERT_TRUE(writer.Add("z", std::string(70000, 'x'), error));
    ASSERT_TRUE(writer.WriteFile(folder.File("p.bundle3d"), error)) << error;

    std::optional<AssetPackage> package = AssetPackage::Open(folder.File("p.bundle3d"), error);
    ASSERT_TRUE(package) << error;
    ASSERT_EQ(package->Entries().size(), 3u);
    EXPECT_EQ(package->Entries()[0].name, "table");
    EXPECT_EQ(package->Entries()[1].name, "empty");
    EXPECT_EQ(package->Entries()[2].name, "z");
    EXPECT_EQ(package->FirstText(), "{\"中文\": 1}");
    ASSERT_NE(package->Find("z"), nullptr);
    EXPECT_EQ(package->Find("z")->data, std::string(70000, 'x'));
    EXPECT_EQ(package->Find("empty")->data, "");
    EXPECT_EQ(package->Find("missing"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("p.bundle3d.part")));
}

TEST(AssetPackage, APackageWithNoEntriesGivesEmptyText) {
    std::string error;
    std::optional<AssetPackage> package = AssetPackage::FromBytes(AssetPackageWriter().Bytes(), error);
    ASSERT_TRUE(package) << error;
    EXPECT_TRUE(package->Entries().empty());
    EXPECT_EQ(package->FirstText(), "");
}

TEST(AssetPackage, OpenNamesThePathWhenTheFileIsMissingOrAFolder) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(AssetPackage::Open(folder.File("none.bundle3d"), error));
    EXPECT_EQ(error, "cannot open " + folder.File("none.bundle3d") + ": No such file or directory");
    EXPECT_FALSE(AssetPackage::Open(folder.Path().string(), error));
    EXPECT_EQ(error, "cannot read " + folder.Path().string() + ": Is a directory");
}

TEST(AssetPackage, RefusesEveryTruncation) {
    std::string bytes = ValidPackage();
    // The full length is left out because those bytes are valid. error is declared inside the loop
    // so that each length must set its own message instead of passing on an earlier one.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        EXPECT_FALSE(AssetPackage::FromBytes(bytes.substr(0, length), error)) << "length " << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetPackage, RefusesEveryCorruptedByte) {
    std::string bytes = ValidPackage();
    for (size_t index = 0; index < bytes.size(); ++index) {
        std::string corrupt = bytes;
        // XOR with a nonzero value changes the byte whatever it was, so no pass hands in the valid
        // package. The index runs over the magic and the checksum too.
        corrupt[index] = static_cast<char>(corrupt[index] ^ 0x5A);
        std::string error;
        EXPECT_FALSE(AssetPackage::FromBytes(corrupt, error)) << "byte " << index;
    }
}

// One refused package: name becomes the test's suffix and error is the whole message expected.
// bytes is a std::string because package bytes can include zeros.
struct MalformedCase {
    const char* name;
    std::string bytes;
    std::string error;
};

class AssetPackageRefuses : public testing::TestWithParam<MalformedCase> {};

TEST_P(AssetPackageRefuses, WithAClearError) {
    std::string error;
    EXPECT_FALSE(AssetPackage::FromBytes(GetParam().bytes, error));
    EXPECT_EQ(error, GetParam().error);
}

// Entries are numbered from 0 in the messages. HugeNameLength claims 4294967295 name bytes with
// three present; its literal is split because a, b and c would otherwise continue the hex escape.
// DataPastTheEnd cuts a 12-byte entry to 10, leaving 1 of 3 data bytes. With the 4 checksum bytes
// there would be 5, so the expected error holds only if entries end where the checksum begins.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetPackageRefuses,
    testing::Values(
        MalformedCase{"Empty", "", "truncated: 0 bytes is shorter than any package"},
        MalformedCase{"WrongMagic", "NOTABUNDLE-with-enough-bytes", "not an asset package (bad magic)"},
        MalformedCase{"TruncatedChecksum", ValidPackage().substr(0, ValidPackage().size() - 1),
                      "checksum mismatch (truncated or corrupt)"},
        MalformedCase{"FutureVersion", HandMade(2, 0, ""), "unsupported package version 2"},
        MalformedCase{"MoreEntriesThanBytes", HandMade(1, 2, Entry("a", "x")),
                      "entry 1: name runs past the end"},
        MalformedCase{"HugeNameLength", HandMade(1, 1, std::string("\xff\xff\xff\xff", 4) + "abc"),
                      "entry 0: name runs past the end"},
        MalformedCase{"DataPastTheEnd", HandMade(1, 1, Entry("a", "xyz").substr(0, 10)),
                      "entry 0: data of \"a\" runs past the end"},
        MalformedCase{"EmptyName", HandMade(1, 1, Entry("", "x")), "entry 0: empty name"},
        MalformedCase{"DuplicateName", HandMade(1, 2, Entry("a", "x") + Entry("a", "y")),
                      "entry 1: duplicate name \"a\""},
        MalformedCase{"StrayBytes", HandMade(1, 1, Entry("a", "x") + "zz"),
                      "2 stray bytes after the last entry"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(AssetPackage, OpenPrefixesTheLayoutErrorWithThePath) {
    TempFolder folder;
    WriteFile(folder.File("bad.bundle3d"), HandMade(7, 0, ""));
    std::string error;
    EXPECT_FALSE(AssetPackage::Open(folder.File("bad.bundle3d"), error));
    EXPECT_EQ(error, folder.File("bad.bundle3d") + ": unsupported package version 7");
}

TEST(AssetPackageWriter, RefusesEmptyAndRepeatedNames) {
    AssetPackageWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Add("", "x", error));
    EXPECT_EQ(error, "an entry needs a name");
    EXPECT_TRUE(writer.Add("a", "x", error));
    EXPECT_FALSE(writer.Add("a", "y", error));
    EXPECT_EQ(error, "duplicate entry name \"a\"");
}

TEST(BundleTool, PacksEachFileUnderItsNameInArgumentOrder) {
    TempFolder folder;
    WriteFile(folder.File("one.json"), R"({"listOne": [{"id": 1}]})");
    WriteFile(folder.File("two.txt"), "second asset");
    BundleToolRun run = RunBundleTool(
        {folder.File("out.bundle3d"), "table=" + folder.File("one.json"), "notes=" + folder.File("two.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");

    std::string error;
    std::optional<AssetPackage> package = AssetPackage::Open(folder.File("out.bundle3d"), error);
    ASSERT_TRUE(package) << error;
    ASSERT_EQ(package->Entries().size(), 2u);
    EXPECT_EQ(package->Entries()[0].name, "table");
    EXPECT_EQ(package->FirstText(), R"({"listOne": [{"id": 1}]})");
    EXPECT_EQ(package->Entries()[1].name, "notes");
    EXPECT_EQ(package->Entries()[1].data, "second asset");
}

// One failing command line. An '@' in entries or output stands for the test's temporary folder,
// whose path is not known when the cases are written.
struct ToolFailureCase {
    const char* name;
    std::vector<std::string> entries;
    int exitCode;
    std::string output;
};

class BundleToolFails : public testing::TestWithParam<ToolFailureCase> {};

TEST_P(BundleToolFails, WithoutWritingThePackage) {
    TempFolder folder;
    // a.json has to exist, so that a repeated name is refused for itself and not for an unreadable
    // file.
    WriteFile(folder.File("a.json"), "{}");
    std::vector<std::string> arguments{folder.File("out.bundle3d")};
    std::string output = GetParam().output;
    for (const std::string& entry : GetParam().entries) {
        std::string expanded = entry;
        // Replaces the first '@' alone: "a=@missing.json" becomes "a=", the folder, a slash and
        // "missing.json".
        if (size_t at = expanded.find('@'); at != std::string::npos) {
            expanded.replace(at, 1, folder.Path().string() + "/");
        }
        arguments.push_back(expanded);
    }
    if (size_t at = output.find('@'); at != std::string::npos) {
        output.replace(at, 1, folder.Path().string() + "/");
    }
    BundleToolRun run = RunBundleTool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.output, output);
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.bundle3d")));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BundleToolFails,
    testing::Values(
        ToolFailureCase{"NoEntries", {}, 2, "usage: sb-bundle OUT.bundle3d NAME=FILE [NAME=FILE ...]\n"},
        ToolFailureCase{"NoEquals", {"@a.json"}, 1, "sb-bundle: expected NAME=FILE, got \"@a.json\"\n"},
        ToolFailureCase{"EmptyName", {"=@a.json"}, 1, "sb-bundle: expected NAME=FILE, got \"=@a.json\"\n"},
        ToolFailureCase{"MissingFile",
                        {"a=@missing.json"},
                        1,
                        "sb-bundle: cannot open @missing.json: No such file or directory\n"},
        ToolFailureCase{
            "RepeatedName", {"a=@a.json", "a=@a.json"}, 1, "sb-bundle: duplicate entry name \"a\"\n"}),
    [](const testing::TestParamInfo<ToolFailureCase>& info) { return std::string(info.param.name); });

} // namespace
