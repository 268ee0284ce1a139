// fontconfig read ahead on a thread of its own: fonts looked up while it still reads (or before
// it was ever started) resolve as they would without it.

#include "Plinth/display/FontConfigLoad.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FontConfigLoad, LookUpsDuringAndAfterTheReadingFindTheSameFaces)
{
    WaitForFontConfig(); // none started: returns at once
    LoadFontConfigAhead();
    LoadFontConfigAhead(); // once only
    const char* const faces[] = { "Noto Sans CJK TC", "DejaVu Sans", "No Such Face At All" };
    std::vector<std::string> during;
    {
        FreeTypeFontRasterizer font; // looks up at once, racing the reading
        for (const char* face : faces) {
            EXPECT_TRUE(font.SetFont(face, 18, 0)) << face;
            during.push_back(font.CurrentFamily() + "/" + font.FallbackFamily());
        }
    }
    WaitForFontConfig();
    FreeTypeFontRasterizer font;
    for (std::size_t i = 0; i < std::size(faces); ++i) {
        ASSERT_TRUE(font.SetFont(faces[i], 18, 0));
        EXPECT_EQ(font.CurrentFamily() + "/" + font.FallbackFamily(), during[i]) << faces[i];
        EXPECT_FALSE(font.CurrentFamily().empty()) << faces[i];
    }
}
