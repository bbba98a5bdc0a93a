#include "engine/sdl/OffscreenPicture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "Canvas.h"
#include "TempAssets.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

using test::Canvas;

// The picture the bytes hold, or nothing.
SurfacePtr Decoded(const std::string& png) {
    SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    return SurfacePtr(bytes ? IMG_Load_RW(bytes, 1) : nullptr);
}

class OffscreenPictureTest : public ::testing::Test {
protected:
    OffscreenPictureTest() {
        assets.AddSolidSprite("green", 100, 100, "#00ff00");
        card = world.CreateObject("card");
        card->transform().localPosition = {300, 700};
        card->transform().size = {300, 200};
        card->AddComponent<Sprite>()->spriteName = "green";
        auto text = world.CreateObject("text", &card->transform());
        text->transform().size = {280, 180};
        auto label = text->AddComponent<Label>();
        label->text = "[b]Zembrit[/b]";
        label->fontSize = 90;
        label->color = {255, 255, 255, 255};
    }

    test::TempAssets assets;
    NullPlatform platform;
    World world{platform};
    FontLibrary fonts{ZEMBRIT_TEST_ASSETS "/Fonts"};
    SdlTextMeasurer measurer{fonts};
    Ref<GameObject> card;
};

TEST_F(OffscreenPictureTest, APictureIsAPngOfTheSizeAskedWithTheTreesPixelsInIt) {
    std::string why;
    std::string png = OffscreenPicture::Draw(*card, {600, 400}, fonts, measurer, why);
    EXPECT_EQ(why, "");
    SurfacePtr picture = Decoded(png);
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 600);
    EXPECT_EQ(picture->h, 400);
    SDL_Color corner = Canvas::PixelOf(picture.get(), 0, 0);
    EXPECT_EQ(corner.g, 255) << "the card's own sprite fills it to the corner";
    EXPECT_EQ(corner.r, 0);
    int white = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            SDL_Color c = Canvas::PixelOf(picture.get(), x, y);
            white += c.r > 240 && c.g > 240 && c.b > 240;
        }
    }
    EXPECT_GT(white, 10'000) << "its label drawn in the real font, at the picture's scale";
}

TEST_F(OffscreenPictureTest, APictureOfNoPixelsIsNoneAndSaysWhy) {
    for (Vec2 pixels : {Vec2{0, 400}, Vec2{600, -1}}) {
        std::string why;
        EXPECT_EQ(OffscreenPicture::Draw(*card, pixels, fonts, measurer, why), "");
        EXPECT_EQ(why, "a picture of no pixels");
    }
}

}  // namespace
}  // namespace engine
