/*
 * Checks how pictures are decoded and how TextureLibrary finds them by name, whether from files,
 * package sprites or camera targets. The inputs are built in memory, by hand for BMP and through
 * the stb writer for the other formats, then decoded directly or written to a temporary folder
 * that the library reads. The library is a single shared instance which remembers both pictures
 * and failures, so the fixture clears it before and after a test. Refusals are checked twice over,
 * by the null result and by the message in a CapturedLog.
 */
#include "engine/render/Texture.h"
#include "base/Log.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "state/Common.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

using namespace engine;

namespace {

// Writes the low byte first, the byte order of BMP fields. Bits above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, which keeps all four bytes in little-endian order.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 24-bit BMP of the size, every pixel (r, g, b), rows bottom first as the format stores them.
std::vector<std::uint8_t> Bmp(std::int32_t width, std::int32_t height, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 5 needs 15 and takes 16.
    std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    std::uint32_t pixelBytes = row * static_cast<std::uint32_t>(std::max(height, 0));
    std::vector<std::uint8_t> out{'B', 'M'};
    // The file header: total size, a reserved field, and the offset of the pixels, which follow 14
    // bytes of file header and 40 of picture header.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    // The picture header starts with its own length. Width and height are written as asked, even
    // when the pixels are left out below, so a header can promise more than the data holds.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    // Six zero fields complete the 40 bytes. A compression field of 0 means plain, uncompressed
    // pixels.
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    // From 1 MiB of pixel data on, no pixels are written. For 100000 x 100000 the 32-bit product
    // wraps to 4230196224, still above that limit, so the result is a bare header of 54 bytes.
    for (std::int32_t y = 0; y < height && pixelBytes < (1u << 20); ++y) {
        // BMP stores blue first, hence the reversed order.
        for (std::int32_t x = 0; x < width; ++x)
            out.insert(out.end(), {b, g, r});
        // Fills the row with zeros up to its padded length, 3 of them for a width of 3.
        out.resize(out.size() + row - static_cast<std::uint32_t>(width) * 3);
    }
    return out;
}

TEST(TextureDecode, ReadsAPictureAndRefusesWhatIsNot) {
    std::shared_ptr<Texture> picture = Texture::Decode("red", Bmp(3, 2, 200, 10, 20));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_FALSE(picture->IsRenderTarget());
    // PixelAt packs red into the highest byte and alpha into the lowest: 200, 10, 20 are C8, 0A,
    // 14, and a picture without alpha reads as opaque, FF. The pixel asked for is the last of the
    // last row.
    EXPECT_EQ(picture->PixelAt(2, 1), 0xC80A14FFu);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> huge = Bmp(100000, 100000, 0, 0, 0);
    std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    std::vector<std::uint8_t> zeroWidth = Bmp(0, 4, 0, 0, 0);
    for (const Case& c : {Case{"empty", {}}, Case{"text", text},
                          Case{"a header asking for 10^10 pixels", huge}, Case{"no width", zeroWidth}}) {
        // A fresh log for each case, so that the message of an earlier one cannot satisfy the
        // check.
        CapturedLog log;
        EXPECT_EQ(Texture::Decode("x", c.bytes), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "picture cannot be read: x")) << c.what;
    }
}

// The stb writers may hand over a file in several pieces, so each call appends to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 5 x 4 picture of a gradient in each format the library reads from files.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> SamplePictures() {
    std::vector<std::uint8_t> rgba(5 * 4 * 4);
    // Each byte is 13 times its index, modulo 256, so the first pixel is 0, 13, 26, 39. PNG keeps
    // these values exactly, which lets a later test check them.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 13);
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(AppendBytes, &png, 5, 4, 4, rgba.data(), 5 * 4);
    std::vector<std::uint8_t> jpg;
    stbi_write_jpg_to_func(AppendBytes, &jpg, 5, 4, 4, rgba.data(), 90);
    std::vector<std::uint8_t> tga;
    stbi_write_tga_to_func(AppendBytes, &tga, 5, 4, 4, rgba.data());
    return {{"bmp", Bmp(5, 4, 1, 2, 3)}, {"png", png}, {"jpg", jpg}, {"tga", tga}};
}

TEST(TextureDecode, EveryTruncationOfAFileIsRefusedOrReadWithoutOverrun) {
    for (const auto& [format, whole] : SamplePictures()) {
        // The whole file must decode first, or refusing its cuts would prove nothing.
        ASSERT_NE(Texture::Decode("whole", whole), nullptr) << format;
        int refused = 0;
        for (size_t length = 0; length < whole.size(); ++length) {
            // A copy of exactly that length, so the sanitizer sees any read past its end.
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            CapturedLog log;
            std::shared_ptr<Texture> picture = Texture::Decode("cut", cut);
            // A cut inside the pixel data may still be accepted, as decoders differ in what they
            // tolerate. Then the picture must have its full buffer of 5 x 4 pixels at 4 bytes, not
            // a shortened one.
            if (picture) {
                EXPECT_EQ(picture->Pixels().size(), 5u * 4u * 4u) << format << " " << length;
            }
            refused += picture ? 0 : 1;
        }
        // At least every cut inside the header is refused.
        EXPECT_GE(refused, 12) << format;
    }
}

// Gives each test an empty library that reads from a folder of its own. The process id in the
// folder's name keeps test processes running at the same time apart.
class TextureLibraryTest : public ::testing::Test {
protected:
    TextureLibraryTest()
        : folder(std::filesystem::temp_directory_path() / ("sb_pictures_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        // The instance outlives the tests, so names loaded or refused by an earlier one would
        // otherwise still be answered from memory.
        library.Clear();
        library.SetResourceFolder(folder);
    }
    ~TextureLibraryTest() override {
        library.Clear();
        std::filesystem::remove_all(folder);
    }

    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the library is asked for them. Binary mode keeps them unchanged.
    void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(folder / file) << text;
    }

    std::filesystem::path folder;
    TextureLibrary& library = TextureLibrary::Instance();
};

TEST_F(TextureLibraryTest, LoadsFilesOfTheFolderByNameOnly) {
    Write("icon.bmp", Bmp(2, 2, 0, 255, 0));
    Write("RenderTextureMap.rendertexture", R"({"size": [256, 128]})");
    Write("broken.png", "not a picture");
    Write("bad.rendertexture", R"({"size": "big"})");
    std::filesystem::create_directories(folder / "sub");
    Write("sub/inner.bmp", Bmp(2, 2, 0, 0, 0));

    std::shared_ptr<const Texture> icon = library.Load("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->PixelAt(0, 0), 0x00FF00FFu);
    // Asking again returns the same object, not a second decoding of the file.
    EXPECT_EQ(library.Load("icon"), icon);
    // A .rendertexture file holds no pixels, just JSON with the size of a target to draw into.
    std::shared_ptr<const Texture> map = library.Load("RenderTextureMap");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsRenderTarget());
    EXPECT_EQ(map->Width(), 256);
    EXPECT_EQ(map->Height(), 128);

    CapturedLog log;
    // A name is neither a path nor a file name: the subfolder, the parent folder and the extension
    // are all refused, although sub/inner.bmp and icon.bmp exist.
    for (const char* refused : {"missing", "broken", "bad", "sub/inner", "../icon", "icon.bmp", ""})
        EXPECT_EQ(library.Load(refused), nullptr) << refused;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "picture cannot be read: broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "render texture cannot be read"));
}

TEST_F(TextureLibraryTest, AMissingNameIsRememberedUntilAPictureOfThatNameArrives) {
    EXPECT_EQ(library.Load("late"), nullptr);
    Write("late.bmp", Bmp(1, 1, 9, 9, 9));
    // The file is there by now, but the first failure is remembered and the folder is not searched
    // again. Adding a picture under that name ends this.
    EXPECT_EQ(library.Load("late"), nullptr);
    library.Add(Texture::FromPixels("late", 1, 1, {1, 2, 3, 4}));
    ASSERT_NE(library.Load("late"), nullptr);
    EXPECT_EQ(library.Load("late")->PixelAt(0, 0), 0x01020304u);
}

TEST_F(TextureLibraryTest, PackageSpritesBecomePanelsOrFilePictures) {
    Write("hand.bmp", Bmp(4, 4, 250, 250, 250));
    MemoryAssetPackage package;
    package.Add("btn_blue", R"({"color": "#3C78D8", "border": 8})");
    package.Add("wide", R"({"color": "#FF0000", "size": [20, 10]})");
    package.Add("guide_hand", R"({"file": "hand.bmp"})");
    package.Add("outside", R"({"file": "../hand.bmp"})");
    package.Add("noise", "{not json");
    package.Add("nothing", R"({"border": 2})");
    CapturedLog log;
    // Counts the sprites accepted: btn_blue, wide and guide_hand. The others fail for a path
    // leading out of the folder, broken JSON, and having neither colour nor file. One bad entry
    // does not stop the rest.
    EXPECT_EQ(library.AddSprites(package), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite is not a picture: noise"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite is not a picture: outside"));

    std::shared_ptr<const Texture> button = library.Load("btn_blue");
    ASSERT_NE(button, nullptr);
    // A panel that gives no size is 64 wide.
    EXPECT_EQ(button->Width(), 64);
    EXPECT_EQ(button->PixelAt(32, 32), 0x3C78D8FFu);
    // A border of 8 covers columns 0 to 7, so column 7 is dark and column 8 has the plain colour.
    // The dark shade is seven tenths of the colour, rounded down: 60, 120, 216 become 42, 84, 151.
    EXPECT_EQ(button->PixelAt(7, 32), 0x2A5497FFu);
    EXPECT_EQ(button->PixelAt(8, 8), 0x3C78D8FFu);
    EXPECT_EQ(library.Load("wide")->Width(), 20);
    EXPECT_EQ(library.Load("wide")->Height(), 10);
    EXPECT_EQ(library.Load("guide_hand")->PixelAt(3, 3), 0xFAFAFAFFu);
    EXPECT_EQ(library.Load("nothing"), nullptr);
}

TEST_F(TextureLibraryTest, ASpriteFileIsCheckedWhenAddedAndDecodedWhenFirstAskedFor) {
    std::vector<std::uint8_t> png = SamplePictures()[1].second;
    Write("hand.png", png);
    // The header whole, the pixel data cut off: only decoding finds the fault.
    Write("cut.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 40));
    Write("text.png", "not a picture");
    Write("small.bmp", Bmp(1, 1, 7, 8, 9));
    MemoryAssetPackage package;
    package.Add("hand", R"({"file": "hand.png"})");
    package.Add("cut", R"({"file": "cut.png"})");
    package.Add("text", R"({"file": "text.png"})");
    package.Add("gone", R"({"file": "gone.png"})");
    {
        CapturedLog log;
        // "hand" and "cut" count as added, because adding checks no further than the header. A
        // text file and a missing file fail already here.
        EXPECT_EQ(library.AddSprites(package), 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite is not a picture: text"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite is not a picture: gone"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "cut"));
    }

    // The file was read when the sprite was added.
    std::filesystem::remove(folder / "hand.png");
    // Decoding works from the bytes kept since the sprite was added, so the deleted file is not
    // needed.
    std::shared_ptr<const Texture> hand = library.Load("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Width(), 5);
    EXPECT_EQ(hand->PixelAt(0, 0), 0x000D1A27u);
    EXPECT_EQ(library.Load("hand"), hand);
    {
        CapturedLog log;
        // The damaged pixel data shows at the first request, which logs both the decoding error
        // and the sprite's name.
        EXPECT_EQ(library.Load("cut"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "picture cannot be read: cut"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite is not a picture: cut"));
    }
    {
        CapturedLog log;
        // The refusal is remembered, so a second request returns null without decoding or logging
        // again.
        EXPECT_EQ(library.Load("cut"), nullptr);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "cut"));
    }

    // Adding the name again replaces the decoded picture, and a fixed file clears the refusal.
    ASSERT_TRUE(library.AddSprite("hand", R"({"file": "small.bmp"})"));
    EXPECT_EQ(library.Load("hand")->Width(), 1);
    ASSERT_TRUE(library.AddSprite("cut", R"({"file": "small.bmp"})"));
    EXPECT_EQ(library.Load("cut")->PixelAt(0, 0), 0x070809FFu);
}

TEST_F(TextureLibraryTest, CamerasLinkTheirTargetAtTheSizeTheyAsk) {
    FrameLoop loop;
    loop.Scenes().Register("Start", [](Scene&) {});
    loop.Scenes().LoadScene("Start");
    std::unique_ptr<Node> detached = Prefab::InstantiateText(
        R"({"name": "PreviewCamera", "components": [{"type": "Camera",
            "targetTexture": "RenderTexture3DObject", "targetSize": [300, 200]}]})");
    ASSERT_NE(detached, nullptr);
    // A camera on a node outside any scene has not registered its target yet. This request also
    // records the name as missing, and linking the camera later has to override that.
    EXPECT_EQ(library.Load("RenderTexture3DObject"), nullptr);
    // Taken before the move, since the scene owns the node afterwards.
    Node* node = detached.get();
    loop.Scenes().ActiveScene()->Root().AddChild(std::move(detached));
    std::shared_ptr<const Texture> target = library.Load("RenderTexture3DObject");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsRenderTarget());
    EXPECT_EQ(target->Width(), 300);
    EXPECT_EQ(target->Height(), 200);

    Camera* camera = node->GetComponent<Camera>();
    // Resizing changes the texture already handed out, so holders of the pointer see the new size.
    // A height of 0 is raised to 1.
    camera->SetTargetSize(64, 0);
    EXPECT_EQ(target->Width(), 64);
    EXPECT_EQ(target->Height(), 1);
    nlohmann::json saved;
    camera->SaveSettings(saved);
    // The size is saved after that correction, not as it was passed in.
    EXPECT_EQ(saved["targetSize"], nlohmann::json::parse("[64.0, 1.0]"));
    EXPECT_EQ(Camera().TargetWidth(), 512);
}

TEST_F(TextureLibraryTest, CommonLoadsTexturesThroughTheInstalledLoader) {
    Write("RenderTexture3DObject.rendertexture", R"({"size": [512, 512]})");
    Common::SetTextureLoader({});
    // Without a loader a request gives null and does not fail in any other way.
    EXPECT_EQ(Common::LoadTexture("RenderTexture3DObject"), nullptr);
    Common::SetTextureLoader([](const std::string& name) { return TextureLibrary::Instance().Load(name); });
    std::shared_ptr<const Texture> texture = Common::LoadTexture("RenderTexture3DObject");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "RenderTexture3DObject");
    EXPECT_EQ(Common::LoadTexture("RenderTextureMissing"), nullptr);
    // The loader is set on Common itself and would stay in use after this test, so it is taken out
    // again.
    Common::SetTextureLoader({});
}

} // namespace
