#include "platform/largeimage.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

// Pictures kept until the program ends (the preview's kept letters) may be
// held by a store made before the first large image: at exit they are still
// given back to memory that is there.
TEST(LargeImage, ImagesKeptUntilTheProgramEndsAreGivenBackAtExit)
{
    EXPECT_EXIT(
        {
            static std::vector<QImage> kept;
            // One given back before, as the letters of a line drawn once.
            LargeImage(QSize(1024, 1024), QImage::Format_ARGB32_Premultiplied).fill(Qt::white);
            for (int i = 0; i < 4; ++i) {
                kept.push_back(LargeImage(QSize(1024, 1024 + i), QImage::Format_ARGB32_Premultiplied));
                kept.back().fill(Qt::white);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
