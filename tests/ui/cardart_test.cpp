// The table's pictures: sizes, distinctness, suit colours, names and the cache.
#include "art/CardArt.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <array>

using namespace bj::art;

namespace {

// Faces run from 0 to 51 in blocks of 13, one suit to a block, from the two up to the ace. Face 36
// is 2 * 13 + 10, the queen of the third suit.
constexpr int kFaces = 52;
constexpr std::array<int, 4> kChipValues{5, 10, 25, 100};

// The limits on green and blue keep out red that has been blended with white: an edge pixel of
// (255, 128, 128) does not count as red ink.
bool IsRed(QRgb pixel) {
  return qAlpha(pixel) > 200 && qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// Converting first gives all pictures one 32-bit format with colours not multiplied by alpha,
// which the colour limits in the tests assume. The test is a plain function pointer, so a lambda
// passed here must capture nothing.
int CountPixels(const QImage& image, bool (*test)(QRgb)) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) count += test(argb.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

bool IsOpaque(QRgb pixel) { return qAlpha(pixel) == 255; }

}  // namespace

class CardArtTest : public QObject {
  Q_OBJECT

 private slots:
  void picturesHaveTheirPixelSize_data();
  void picturesHaveTheirPixelSize();
  void facesArePairwiseDistinct();
  void onlyRedSuitsHaveRedInk();
  void cardsHaveRoundedCornersAndSolidMiddles();
  void cardNames_data();
  void cardNames();
  void otherNames();
  void chipsDifferByValue();
  void halfChipIsTheUpperHalfOfAChip();
  void pointerIsBrightAndPointsLeft();
  void cacheServesTheSamePixmap();
  void contactSheet();
};

void CardArtTest::picturesHaveTheirPixelSize_data() {
  QTest::addColumn<qreal>("dpr");
  QTest::addColumn<QSize>("card");
  QTest::addColumn<QSize>("chip");
  QTest::newRow("1x") << qreal(1) << QSize(71, 96) << QSize(41, 41);
  QTest::newRow("2x") << qreal(2) << QSize(142, 192) << QSize(82, 82);
  // 71 * 1.5 is 106.5 and becomes 107, and 41 * 1.5 is 61.5 and becomes 62, so halves must round
  // up; 96 * 1.5 is exactly 144.
  QTest::newRow("1.5x rounds") << qreal(1.5) << QSize(107, 144) << QSize(62, 62);
}

void CardArtTest::picturesHaveTheirPixelSize() {
  QFETCH(qreal, dpr);
  QFETCH(QSize, card);
  QFETCH(QSize, chip);
  for (int face = 0; face < kFaces; ++face) {
    const QPixmap pixmap = CardFace(face, {71, 96}, dpr);
    QCOMPARE(pixmap.size(), card);
    // The size alone is not enough: a 142 by 192 pixmap that kept ratio 1 would be drawn at twice
    // its intended size.
    QCOMPARE(pixmap.devicePixelRatio(), dpr);
  }
  QCOMPARE(CardBack({71, 96}, dpr).size(), card);
  for (int value : kChipValues) QCOMPARE(Chip(value, {41, 41}, dpr).size(), chip);
  QCOMPARE(HalfChip({41, 41}, dpr).size(), chip);
  const QPixmap pointer = Pointer({32, 24}, dpr);
  QCOMPARE(pointer.size(), QSize(qRound(32 * dpr), qRound(24 * dpr)));
  QCOMPARE(pointer.devicePixelRatio(), dpr);
}

void CardArtTest::facesArePairwiseDistinct() {
  for (qreal dpr : {1.0, 2.0}) {
    std::vector<QImage> images;
    for (int face = 0; face < kFaces; ++face)
      images.push_back(CardFace(face, {71, 96}, dpr).toImage());
    // The back joins the list as index 52, so it is compared with the 52 faces as well: 53
    // pictures make 1378 pairs at each ratio.
    images.push_back(CardBack({71, 96}, dpr).toImage());
    for (std::size_t a = 0; a < images.size(); ++a) {
      for (std::size_t b = a + 1; b < images.size(); ++b) {
        if (images[a] == images[b]) {
          QFAIL(qPrintable(
              QStringLiteral("pictures %1 and %2 are the same at %3x").arg(a).arg(b).arg(dpr)));
        }
      }
    }
  }
}

void CardArtTest::onlyRedSuitsHaveRedInk() {
  for (int face = 0; face < kFaces; ++face) {
    const int suit = face / 13;
    // Blocks 1 and 2 are Diamonds and Hearts. The comparison below works both ways: a red suit
    // without red pixels fails, and so does a black suit with a single one.
    const bool redSuit = suit == 1 || suit == 2;
    const int red = CountPixels(CardFace(face).toImage(), IsRed);
    if (redSuit != (red > 0)) {
      QFAIL(qPrintable(QStringLiteral("%1 has %2 red pixels").arg(CardName(face)).arg(red)));
    }
  }
}

void CardArtTest::cardsHaveRoundedCornersAndSolidMiddles() {
  for (int face : {0, 12, 23, 36, 50}) {
    const QImage image = CardFace(face).toImage().convertToFormat(QImage::Format_ARGB32);
    // (0, 0) and (70, 95) are opposite corners of a 71 by 96 picture, so these coordinates rely on
    // the default size and ratio. The pixel at (35, 2) shows that the top edge itself is solid and
    // only its ends are cut away.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(70, 95)), 0);
    QCOMPARE(qAlpha(image.pixel(35, 48)), 255);
    QCOMPARE(qAlpha(image.pixel(35, 2)), 255);
  }
}

void CardArtTest::cardNames_data() {
  QTest::addColumn<int>("face");
  QTest::addColumn<QString>("name");
  QTest::newRow("first face") << 0 << QStringLiteral("Two of Clubs");
  QTest::newRow("ten") << 8 << QStringLiteral("Ten of Clubs");
  QTest::newRow("ace ends a block") << 12 << QStringLiteral("Ace of Clubs");
  QTest::newRow("diamonds start") << 13 << QStringLiteral("Two of Diamonds");
  QTest::newRow("jack") << 22 << QStringLiteral("Jack of Diamonds");
  QTest::newRow("queen") << 36 << QStringLiteral("Queen of Hearts");
  QTest::newRow("king") << 50 << QStringLiteral("King of Spades");
  QTest::newRow("last face") << 51 << QStringLiteral("Ace of Spades");
  // 52 * 7 + 36 is 400, and 400 modulo 52 is 36 again, so a card counted through several decks
  // gets the name of its face.
  QTest::newRow("card number of a later deck") << 52 * 7 + 36 << QStringLiteral("Queen of Hearts");
}

void CardArtTest::cardNames() {
  QFETCH(int, face);
  QFETCH(QString, name);
  QCOMPARE(CardName(face), name);
}

void CardArtTest::otherNames() {
  QCOMPARE(ChipName(25), QStringLiteral("25 chip"));
  QCOMPARE(ChipName(100), QStringLiteral("100 chip"));
  QCOMPARE(HalfChipName(), QStringLiteral("half chip"));
  QCOMPARE(CardBackName(), QStringLiteral("face-down card"));
}

void CardArtTest::chipsDifferByValue() {
  std::vector<QImage> images;
  for (int value : kChipValues) images.push_back(Chip(value).toImage());
  images.push_back(HalfChip().toImage());
  for (std::size_t a = 0; a < images.size(); ++a) {
    // Two pictures could differ and still show next to nothing, so each must also have some fully
    // opaque pixels.
    QVERIFY(CountPixels(images[a], IsOpaque) > 0);
    for (std::size_t b = a + 1; b < images.size(); ++b) QVERIFY(images[a] != images[b]);
  }
}

void CardArtTest::halfChipIsTheUpperHalfOfAChip() {
  const QImage image = HalfChip().toImage().convertToFormat(QImage::Format_ARGB32);
  // Nothing below the cut; solid chip just above it.
  for (int y = 34; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) QCOMPARE(qAlpha(image.pixel(x, y)), 0);
  }
  QCOMPARE(qAlpha(image.pixel(20, 28)), 255);
  // Row 3 is empty while row 28 is solid: the half chip sits low in its 41 by 41 square, with the
  // free space above it as well as below the cut.
  QCOMPARE(qAlpha(image.pixel(20, 3)), 0);
}

void CardArtTest::pointerIsBrightAndPointsLeft() {
  const QImage image = Pointer().toImage().convertToFormat(QImage::Format_ARGB32);
  const auto isBright = [](QRgb p) { return qAlpha(p) == 255 && qGray(p) > 180; };
  QVERIFY(CountPixels(image, isBright) > image.width() * image.height() / 4);
  // A fingertip at the left edge, the broad wrist at the right.
  const auto opaqueRows = [&image](int column) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += qAlpha(image.pixel(column, y)) > 128 ? 1 : 0;
    return rows;
  };
  // Both scans skip empty columns and stop at the picture's border. A blank picture ends with left
  // at 32 and right at 0, so the check left < right fails before a column beyond the edge is read.
  int left = 0;
  while (left < image.width() && opaqueRows(left) == 0) ++left;
  int right = image.width() - 1;
  while (right > 0 && opaqueRows(right) == 0) --right;
  QVERIFY(left < right);
  // One column in from either end, the 24 rows allow fewer than 8 covered at the fingertip and
  // require more than 12 at the wrist.
  QVERIFY(opaqueRows(left + 1) < image.height() / 3);
  QVERIFY(opaqueRows(right - 1) > image.height() / 2);
}

void CardArtTest::cacheServesTheSamePixmap() {
  // Equal cache keys mean that two pixmaps share the same data, so a picture drawn afresh with
  // identical pixels would still fail here.
  QCOMPARE(CardFace(17).cacheKey(), CardFace(17).cacheKey());
  QCOMPARE(CardFace(17, {71, 96}, 2).cacheKey(), CardFace(17, {71, 96}, 2).cacheKey());
  QVERIFY(CardFace(17).cacheKey() != CardFace(17, {71, 96}, 2).cacheKey());
  QVERIFY(CardFace(17).cacheKey() != CardFace(18).cacheKey());
  // 69 modulo 52 is 17, so the card of a later deck must share the entry of its face instead of
  // adding another.
  QCOMPARE(CardFace(17 + 52).cacheKey(), CardFace(17).cacheKey());
  QCOMPARE(CardBack().cacheKey(), CardBack().cacheKey());
  QCOMPARE(Chip(25).cacheKey(), Chip(25).cacheKey());
  QVERIFY(Chip(25).cacheKey() != Chip(10).cacheKey());
  QCOMPARE(HalfChip().cacheKey(), HalfChip().cacheKey());
  QCOMPARE(Pointer().cacheKey(), Pointer().cacheKey());
  QCOMPARE(CardFace(3, {142, 192}).size(), QSize(142, 192));
}

// With BJ_ART_SHEET=/path/sheet.png every picture is laid out on the felt at 1x and 2x, for
// looking at by eye.
void CardArtTest::contactSheet() {
  const QString path = qEnvironmentVariable("BJ_ART_SHEET");
  if (path.isEmpty()) QSKIP("set BJ_ART_SHEET to a PNG path to write the contact sheet");
  constexpr int kGap = 6;
  constexpr int kColumns = 13;
  const int cellW = 71 + kGap;
  const int cellH = 96 + kGap;
  // The size comes to 1007 by 576: 13 columns of 77 and 5 rows of 102, plus the gaps and 60 spare
  // rows. Three widths and two heights of it hold the 1x and 2x layouts side by side.
  const QSize logical(kGap + kColumns * cellW, kGap + 5 * cellH + 60);
  const qreal scale = 2;
  // The 1x sheet on the left, the 2x one beside it at twice the size.
  QImage sheet(logical.width() * 3, logical.height() * 2, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(0, 128, 0));
  QPainter painter(&sheet);
  for (int pass = 0; pass < 2; ++pass) {
    const qreal dpr = pass == 0 ? 1 : scale;
    painter.save();
    if (pass == 1) {
      // Moving before scaling keeps the offset at 1007 sheet pixels; in the other order it would
      // be doubled and push the second layout off the sheet.
      painter.translate(logical.width(), 0);
      painter.scale(scale, scale);
    }
    auto put = [&](const QPixmap& pixmap, int x, int y) {
      // Paint at logical size; a 2x pixmap lands on a 2x-scaled sheet pixel for pixel.
      painter.drawPixmap(QRectF(x, y, pixmap.width() / dpr, pixmap.height() / dpr), pixmap,
                         QRectF(pixmap.rect()));
    };
    for (int face = 0; face < kFaces; ++face) {
      put(CardFace(face, {71, 96}, dpr), kGap + (face % kColumns) * cellW,
          kGap + (face / kColumns) * cellH);
    }
    const int y = kGap + 4 * cellH;
    put(CardBack({71, 96}, dpr), kGap, y);
    int x = kGap + cellW;
    for (int value : kChipValues) {
      put(Chip(value, {41, 41}, dpr), x, y + 10);
      x += 41 + kGap;
    }
    put(HalfChip({41, 41}, dpr), x, y + 10);
    put(Pointer({32, 24}, dpr), x + 41 + kGap, y + 18);
    painter.restore();
  }
  painter.end();
  QVERIFY(sheet.save(path));
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it, or its meta-object code would be missing at link time.
QTEST_MAIN(CardArtTest)
#include "cardart_test.moc"
