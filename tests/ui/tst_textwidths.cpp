// Text widths summed from characters must be the widths Qt's shaping gives, or fitted
// columns would move: every CP932 character alone, random mixes of them with ASCII and the
// sample books' cells, in the fonts the settings offer and the fonts they stand for here.
#include "io/encoding.h"
#include "ui/base/characterwidths.h"
#include "ui/base/qtmeasurer.h"
#include "ui/report/reportfonts.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>
#include <random>
#include <string>
#include <vector>

using namespace vz;
using namespace vz::ui;

namespace {

// Every character of CP932's two-byte rows, and the one-byte ones.
std::vector<std::string> cp932Characters()
{
    std::vector<std::string> out;
    for (int b = 0x20; b < 0x7F; ++b)
        out.emplace_back(1, static_cast<char>(b));
    // Each one-byte character from 0xA1 to 0xDF is decoded on its own, and the result is kept
    // without checking the decoder's ok flag.
    for (int b = 0xA1; b <= 0xDF; ++b)
        out.push_back(decodeCp932(std::string(1, static_cast<char>(b))).text);
    for (int lead :
         {0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91,
          0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xE0,
          0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xED, 0xEE, 0xFA, 0xFB, 0xFC})
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            // Trail 0x7F is skipped without decoding.
            if (trail == 0x7F)
                continue;
            // Pairs that fail to decode or decode to nothing are dropped, so the list's size
            // depends on the decoder; the test later requires more than 7000 entries.
            const Conversion c = decodeCp932(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            if (c.ok && !c.text.empty())
                out.push_back(c.text);
        }
    return out;
}

// The cells of the sample books, as a book's columns hold them.
std::vector<std::string> sampleCells()
{
    std::vector<std::string> out;
    const QDir samples(QStringLiteral(VZ_SHARE_DIR "/samples"));
    for (const QString &name : samples.entryList({QStringLiteral("*.csv")})) {
        QFile file(samples.filePath(name));
        // A file that can't be opened is skipped silently; the later check for more than 100 cells
        // catches a missing or empty samples directory.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The whole file is decoded as CP932 at once, and its ok flag is not checked.
        const Conversion text =
            decodeCp932(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        std::string cell;
        for (char ch : text.text) {
            // Cells are split on commas and line breaks alone, with no handling of quotes, and
            // empty fields are dropped: "a,,b\r\n" gives "a" and "b".
            if (ch == ',' || ch == '\n' || ch == '\r') {
                if (!cell.empty())
                    out.push_back(cell);
                cell.clear();
            } else {
                cell += ch;
            }
        }
    }
    return out;
}

} // namespace

class TextWidths : public QObject {
    Q_OBJECT

private slots:
    // The substitutions are installed once, before any row runs, so the family names in the data
    // rows resolve to the fonts mapped to them.
    void initTestCase() { installFontSubstitutions(); }

    void summedWidthsAreShapedWidths_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("japanese"); // a font the settings offer, standing for an IPA font
        const auto font = [](const char *family, qreal points) {
            QFont f(QString::fromUtf8(family));
            f.setPointSizeF(points);
            return f;
        };
        QTest::newRow("ＭＳ ゴシック 10") << font("ＭＳ ゴシック", 10) << true;
        QTest::newRow("ＭＳ ゴシック 10.5") << font("ＭＳ ゴシック", 10.5) << true;
        QTest::newRow("ＭＳ Ｐゴシック 9") << font("ＭＳ Ｐゴシック", 9) << true;
        QTest::newRow("ＭＳ 明朝 12") << font("ＭＳ 明朝", 12) << true;
        QTest::newRow("ＭＳ Ｐ明朝 11") << font("ＭＳ Ｐ明朝", 11) << true;
        QTest::newRow("メイリオ 10") << font("メイリオ", 10) << true;
        QFont bold = font("ＭＳ ゴシック", 10);
        bold.setBold(true);
        QTest::newRow("ＭＳ ゴシック 10 bold") << bold << true;
        // This row and the letter-spacing row are marked false, so the checks on usable() and on
        // the share of summed cells don't apply to them.
        QTest::newRow("the application's font") << QGuiApplication::font() << false;
        QFont spaced = font("ＭＳ ゴシック", 10);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        QTest::newRow("letter spacing") << spaced << false;
    }

    void summedWidthsAreShapedWidths()
    {
        QFETCH(QFont, font);
        QFETCH(bool, japanese);
        // Both lists are static, so they are built only once and shared by every data row.
        static const std::vector<std::string> characters = cp932Characters();
        static const std::vector<std::string> cells = sampleCells();
        QVERIFY(characters.size() > 7000);
        QVERIFY(cells.size() > 100);
        std::vector<std::string> texts = characters;
        texts.insert(texts.end(), cells.begin(), cells.end());
        // A fixed seed gives the same random mixes on every run, so a failing text can be
        // reproduced.
        std::mt19937 random(20261214);
        for (int i = 0; i < 3000; ++i) {
            std::string text;
            // The length runs from 1 to 24 characters, since random() % 24 gives 0 to 23.
            const std::size_t length = 1 + random() % 24;
            for (std::size_t k = 0; k < length; ++k)
                text += characters[random() % characters.size()];
            texts.push_back(text);
        }

        CharacterWidths summed(font);
        const QtTextMeasurer measurer(font);
        const QFontMetrics shaped(font);
        std::size_t summedCells = 0, wrong = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string &text = texts[i];
            const int expected = shaped.horizontalAdvance(QString::fromStdString(text));
            // width() gives no value when it can't sum a text, and such texts aren't compared;
            // mismatches are counted, and only the first five are printed.
            const std::optional<int> sum = summed.width(text);
            if (sum && *sum != expected && ++wrong <= 5)
                qWarning("%s: summed %d, shaped %d", text.c_str(), *sum, expected);
            // The texts hold the characters first, then the cells, then the random mixes, so this
            // index range picks out the sample cells alone.
            if (sum && i >= characters.size() && i < characters.size() + cells.size())
                ++summedCells;
            // The measurer must match the shaped width for every text, whether or not summing
            // applied to it.
            QCOMPARE(measurer.textWidth(text), expected);
        }
        QCOMPARE(wrong, std::size_t(0));
        if (japanese) {
            // The point of summing: nearly every cell of a book is summed, not shaped.
            QVERIFY(summed.usable());
            // The check multiplies instead of dividing to stay in integers: with 200 cells, at
            // least 190 must be summed.
            QVERIFY2(summedCells * 100 >= cells.size() * 95,
                     qPrintable(QStringLiteral("%1 of %2 cells summed").arg(summedCells).arg(cells.size())));
        } else if (font.letterSpacing() != 0) {
            // Letter spacing must turn summing off; the application's font row has no usable()
            // check at all.
            QVERIFY(!summed.usable());
        }
    }
};

// QTEST_MAIN supplies main(), which creates the application object that the fonts and metrics need
// before the slots run.
QTEST_MAIN(TextWidths)
#include "tst_textwidths.moc"
