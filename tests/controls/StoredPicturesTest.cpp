#include <gtest/gtest.h>

#include <QFile>

#include "ResourceFixture.h"
#include "controls/StoredPictures.h"
#include "storage/desktop/ClipboardPayload.h"
#include "tools/artwork/ArtworkTable.h"

// The drawn artwork of the build: every picture exists under its file name and has its size.
TEST(StoredPictures, EveryPictureOfTheBuildLoadsAtItsSize) {
  StoredPictures::forgetAll();
  const auto& items = StoredPictures::items();
  ASSERT_EQ(items.size(), Artwork::Table.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const Artwork::Entry& e = Artwork::Table[i];
    SCOPED_TRACE(items[i].accessor);
    EXPECT_EQ(std::string_view(items[i].file), e.file);
    const Picture p = items[i].load();
    ASSERT_TRUE(p) << items[i].file;
    EXPECT_EQ(p->size(), QSize(e.width, e.height));
  }
  // The geometry the controls derive from the pictures.
  EXPECT_EQ(RightShadowtop()->width(), Artwork::SmallShadow);
  EXPECT_EQ(RightShadowtop_Big()->width(), Artwork::LargeShadow);
  EXPECT_EQ(icongroudpicture_Centre()->height(), 24);
  EXPECT_EQ(keyPics()->size(), keyPicsDown()->size());
  EXPECT_EQ(keyPics()->size(), keyPicsSmallMask()->size());
  StoredPictures::forgetAll();
}

TEST(StoredPictures, MissingPictureIsNullUntilItsFileIsPutInPlaceThenShared) {
  ScopedResources res;
  EXPECT_EQ(splashScreen(), nullptr);
  EXPECT_EQ(splashScreen(), nullptr);
  res.putPicture("splashScreen.jpg", 20, 10, Qt::red);
  const Picture first = splashScreen();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), QSize(20, 10));
  EXPECT_EQ(splashScreen().get(), first.get());
  // Once loaded, the slot keeps its picture even if the file goes away.
  QFile::remove(res.path("splashScreen.jpg"));
  EXPECT_EQ(splashScreen().get(), first.get());
}

TEST(StoredPictures, DamagedOrEmptyPictureFileGivesNoPicture) {
  ScopedResources res;
  res.putBytes("keyPics.png", "not a picture");
  res.putBytes("keyPicsDown.png", QByteArray());
  EXPECT_EQ(keyPics(), nullptr);
  EXPECT_EQ(keyPicsDown(), nullptr);
}

TEST(StoredPictures, ShadowPieceIsMaskedByItsOwnGreyLevels) {
  ScopedResources res;
  QImage piece(3, 1, QImage::Format_RGB32);
  piece.setPixel(0, 0, qRgb(255, 255, 255));
  piece.setPixel(1, 0, qRgb(0, 0, 0));
  piece.setPixel(2, 0, qRgb(128, 128, 128));
  piece.save(res.path("cornerShadow.png"));
  const Picture p = cornerShadow();
  ASSERT_TRUE(p);
  EXPECT_EQ(qAlpha(p->pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(p->pixel(1, 0)), 255);
  EXPECT_NEAR(qAlpha(p->pixel(2, 0)), 127, 1);
  EXPECT_EQ(cornerShadow().get(), p.get());
}

TEST(StoredPictures, KeyPreviewIsMaskedByTheStoredMaskWhichIsCachedToo) {
  ScopedResources res;
  res.putPicture("keypreview.png", 16, 16, Qt::blue);
  QImage mask(16, 16, QImage::Format_RGB32);  // white top-left block, black elsewhere
  mask.fill(Qt::black);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
  mask.save(res.path("keypreviewMask.jpg"), "JPEG", 100);
  const Picture preview = keypreview();
  ASSERT_TRUE(preview);
  EXPECT_LE(qAlpha(preview->pixel(2, 2)), 4);
  EXPECT_GE(qAlpha(preview->pixel(12, 12)), 251);
  QFile::remove(res.path("keypreviewMask.jpg"));
  ASSERT_TRUE(keypreviewMask());  // loaded by the first keypreview call
  EXPECT_EQ(keypreview().get(), preview.get());
}

TEST(StoredPictures, KeyPreviewWithoutItsMaskIsNotKeptUnmasked) {
  ScopedResources res;
  res.putPicture("keypreview.png", 4, 4, Qt::blue);
  const Picture unmasked = keypreview();
  ASSERT_TRUE(unmasked);
  EXPECT_EQ(qAlpha(unmasked->pixel(0, 0)), 255);
  QImage mask(4, 4, QImage::Format_RGB32);
  mask.fill(Qt::white);
  mask.save(res.path("keypreviewMask.jpg"), "JPEG", 100);
  const Picture masked = keypreview();
  ASSERT_TRUE(masked);
  EXPECT_NE(masked.get(), unmasked.get());
  EXPECT_LE(qAlpha(masked->pixel(0, 0)), 4);
}

TEST(StoredPayload, BytesComeBackExactlyAndAMissingFileIsTriedOnce) {
  {
    ScopedResources res;
    QByteArray bytes("a\rb\nc\r\n");
    bytes.append('\0');
    bytes.append("\xff\x80\x7f", 3);
    bytes.append('\0');
    res.putBytes("clpDataSml", bytes);
    const QByteArray read = clpDataSml();
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(read.size(), bytes.size());
  }
  {
    ScopedResources res;
    EXPECT_TRUE(clpDataSml().isEmpty());
    res.putBytes("clpDataSml", "arrived later");
    EXPECT_TRUE(clpDataSml().isEmpty());
  }
}
