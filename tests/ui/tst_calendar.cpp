// The monthly calendar and the date picker as the user meets them: holidays in their
// colour, Japanese weekday names, clicks and keys, and the picked date in both styles.
#include "ui/calendar/datepickerdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace vz;
using namespace vz::ui;

namespace {

// Settings for the era style: with the first flag true the year label shows an era year (平成31年,
// 令和1年) and a picked day comes back as six digits, such as 010501.
PickerEraSettings reiwa()
{
    return PickerEraSettings{true, "令和", 20190501, 2018};
}
// Same as reiwa() except for the first flag. With it false the year label shows the western year
// (2025年) and the picked text is the same eight digits as the western code.
PickerEraSettings western()
{
    return PickerEraSettings{false, "令和", 20190501, 2018};
}

// How many pixels of a day's cell in the off-screen picture have exactly this colour.
int pixelsOf(const MonthCalendar &cal, std::int32_t jd, const QColor &color)
{
    const QImage &image = cal.offscreenImage();
    // On a high-density screen the picture is larger than the widget. Cell rectangles are in
    // widget units, so they are scaled by this ratio before pixels are indexed.
    const qreal dpr = image.devicePixelRatio();
    const QPoint c = cal.dayCenter(jd);
    // A negative x from dayCenter is answered with -1, so a caller can tell it apart from 0, which
    // is a cell with no pixel of the colour.
    if (c.x() < 0)
        return -1;
    // The cell is found by mapping its centre point back to a column and row, then asking the
    // model for that cell's rectangle at the widget's current size.
    const CalendarBox box = cal.mouseToBox(c.x(), c.y());
    const CellRect r = cal.model().cellRect(box.column, box.row, cal.width(), cal.height());
    int n = 0;
    // The ranges are half-open, so the right and bottom edges are left out. Comparing rgb()
    // ignores alpha.
    for (int y = int(r.top * dpr); y < int(r.bottom * dpr); ++y)
        for (int x = int(r.left * dpr); x < int(r.right * dpr); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++n;
    return n;
}

// A Julian day number is the unit in which MonthCalendar takes and returns days (dayCenter,
// julianDay).
std::int32_t jd(int y, int m, int d)
{
    return julianDayOf(y, m, d);
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void drawsHolidaysInTheirColourAndJapaneseWeekdays()
    {
        // The clock's day is 30 April 2019, so the calendar opens on April 2019 with the 30th
        // selected. The reversed-cell check below relies on that.
        FixedClock clock(2019, 4, 30);
        MonthCalendar cal(clock);
        // These entries put 29 April and 3 May on the holiday list. 29 April 2019 is a Monday, so
        // its red can come only from the list, not from the weekday rule.
        cal.setHolidayList({",,4,29,,,みどりの日", ",,5,3,,,憲法記念日"});
        cal.resize(280, 210);
        // The picture is redrawn at the new size before any pixel is counted.
        cal.updateOffscreen();
        const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
        QVERIFY(pixelsOf(cal, jd(2019, 4, 29), red) > 0); // Monday holiday
        QCOMPARE(pixelsOf(cal, jd(2019, 4, 29), black), 0);
        QVERIFY(pixelsOf(cal, jd(2019, 4, 25), black) > 0); // Thursday
        QCOMPARE(pixelsOf(cal, jd(2019, 4, 25), red), 0);
        QVERIFY(pixelsOf(cal, jd(2019, 4, 27), blue) > 0); // Saturday
        QVERIFY(pixelsOf(cal, jd(2019, 4, 28), red) > 0);  // Sunday
        // The selected day is reversed: its cell is filled with its font colour.
        const int cellPixels = pixelsOf(cal, jd(2019, 4, 30), black);
        // A few digits alone would give far fewer black pixels. More than 200 shows that the cell
        // area itself is filled.
        QVERIFY(cellPixels > 200);
        // The title row: navy background, Japanese names from Sunday.
        QCOMPARE(cal.offscreenImage().pixelColor(2, 2), QColor(0, 0, 0x80));
        QCOMPARE(QString::fromUtf8(kCalendarWeekdayNames[cal.model().columnWeekday(0)]),
                 QStringLiteral("日"));
        // The first day of the week reorders the columns, so column 0 now holds Monday instead of
        // Sunday.
        cal.setFirstDayOfWeek(Monday);
        QCOMPARE(QString::fromUtf8(kCalendarWeekdayNames[cal.model().columnWeekday(0)]),
                 QStringLiteral("月"));
        // textOfDay gives the name from the day's holiday list entry.
        QCOMPARE(cal.textOfDay(2019, 4, 29), QStringLiteral("みどりの日"));
    }

    void neighbourDaysAndRokuyo()
    {
        // Counting from Sunday, 1 January 2000 falls at the end of the first row, so 31 December
        // 1999 lies in the grid as a neighbour day. It is drawn only once setShowNeighbor is on.
        FixedClock clock(2000, 1, 12);
        MonthCalendar cal(clock);
        cal.resize(280, 280);
        const QColor silver(0xC0, 0xC0, 0xC0);
        cal.updateOffscreen();
        QCOMPARE(pixelsOf(cal, jd(1999, 12, 31), silver), 0); // not drawn
        cal.setShowNeighbor(true);
        QVERIFY(pixelsOf(cal, jd(1999, 12, 31), silver) > 0); // black | silver
        const QImage plain = cal.offscreenImage();
        cal.setShowRokuyo(true);
        // January 2000 lies inside the table, so turning rokuyo on changes the picture.
        QVERIFY(cal.offscreenImage() != plain);
        // Outside the old-calendar table nothing more is drawn.
        cal.jumpTo(2019, 1, 12);
        const QImage without = cal.offscreenImage();
        cal.setShowRokuyo(false);
        QCOMPARE(cal.offscreenImage(), without);
    }

    void keysAndMouseMoveTheSelection()
    {
        // Starting on 31 January 2025, PageDown to a shorter month clamps the day to 28 February.
        // Right then crosses into 1 March, and Up steps back one week to 22 February.
        FixedClock clock(2025, 1, 31);
        MonthCalendar cal(clock);
        cal.resize(280, 210);
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QSignalSpy changes(&cal, &MonthCalendar::dayChanged);
        QTest::keyClick(&cal, Qt::Key_PageDown);
        QCOMPARE(cal.julianDay(), jd(2025, 2, 28));
        QTest::keyClick(&cal, Qt::Key_Right);
        QCOMPARE(cal.julianDay(), jd(2025, 3, 1));
        QTest::keyClick(&cal, Qt::Key_Up);
        QCOMPARE(cal.julianDay(), jd(2025, 2, 22));
        // Each of the three key moves emits dayChanged exactly once.
        QCOMPARE(changes.count(), 3);
        QSignalSpy clicks(&cal, &MonthCalendar::dayClicked);
        // A click on a day of the shown month selects it and emits dayClicked once.
        QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.dayCenter(jd(2025, 2, 11)));
        QCOMPARE(cal.julianDay(), jd(2025, 2, 11));
        QCOMPARE(clicks.count(), 1);
        // A click in the title row neither moves the selection nor emits dayClicked.
        QTest::mouseClick(&cal, Qt::LeftButton, {}, QPoint(10, 5)); // title row
        QCOMPARE(cal.julianDay(), jd(2025, 2, 11));
        QCOMPARE(clicks.count(), 1);
    }

    void pickAcrossTheEraBoundary()
    {
        FixedClock clock(2019, 4, 30);
        DatePickerState state(clock);
        DatePickerDialog dlg(state, clock);
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), reiwa());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("カレンダー"));
        // The clock's day, 30 April 2019, still counts as 平成31 in the era style.
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("平成31年"));
        QCOMPARE(dlg.monthBox()->text(), QStringLiteral("4"));
        QCOMPARE(dlg.prevMonthButton()->toolTip(), QStringLiteral("前月"));
        QCOMPARE(dlg.nextMonthButton()->toolTip(), QStringLiteral("翌月"));
        MonthCalendar *cal = dlg.calendar();
        // 1 May is in the grid but belongs to the next month: no pick.
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(jd(2019, 5, 1)));
        QVERIFY(dlg.isVisible());
        QCOMPARE(state.selectedJulianDay(), jd(2019, 4, 30));

        // Next month keeps the day of the month, so 30 April becomes 30 May. The year label turns
        // to 令和1年 across the era boundary.
        dlg.nextMonthButton()->click();
        QCOMPARE(state.selectedJulianDay(), jd(2019, 5, 30));
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("令和1年"));
        QCOMPARE(dlg.monthBox()->text(), QStringLiteral("5"));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(jd(2019, 5, 1)));
        // A click on a day of the shown month accepts the dialog. The picked text is the era year,
        // month and day as two digits each (01, 05, 01), and the western code comes beside it.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.pickedDateText(), QStringLiteral("010501"));
        QCOMPARE(dlg.pickedWesternCode(), QStringLiteral("20190501"));

        // Reopened: on the date selected last, 前月 and a pick of 30 April.
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), reiwa());
        dlg.show();
        // The state keeps the last pick, so reopening starts on 1 May rather than on the clock's
        // day.
        QCOMPARE(state.selectedJulianDay(), jd(2019, 5, 1));
        dlg.prevMonthButton()->click();
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("平成31年"));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(jd(2019, 4, 30)));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // 30 April 2019 is 平成 year 31, so the six-digit text is 31, 04, 30.
        QCOMPARE(dlg.pickedDateText(), QStringLiteral("310430"));
        QCOMPARE(dlg.pickedWesternCode(), QStringLiteral("20190430"));
        // An accepted pick also becomes the state's working date.
        QCOMPARE(state.workingDate(), (Ymd{2019, 4, 30}));
    }

    void westernStyleMonthBoxAndEscape()
    {
        FixedClock clock(2025, 1, 31);
        DatePickerState state(clock);
        DatePickerDialog dlg(state, clock);
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), western());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("2025年"));
        dlg.nextMonthButton()->click();
        // 31 January moved one month forward is clamped to 28 February.
        QCOMPARE(state.selectedJulianDay(), jd(2025, 2, 28));
        // The month box acts on each key release: 13 and 0 change nothing, 3 moves to March.
        dlg.monthBox()->setFocus();
        // Each text is set directly, and then only a key release is sent. Neither 13 nor 0 is a
        // month, so the selection stays on 28 February.
        for (const char *text : {"13", "0"}) {
            dlg.monthBox()->setText(QString::fromLatin1(text));
            QTest::keyRelease(dlg.monthBox(), Qt::Key_3);
            QCOMPARE(state.selectedJulianDay(), jd(2025, 2, 28));
        }
        dlg.monthBox()->clear();
        // Typing 3 into the empty box moves to March and keeps the 28th.
        QTest::keyClicks(dlg.monthBox(), QStringLiteral("3"));
        QCOMPARE(state.selectedJulianDay(), jd(2025, 3, 28));
        // Escape in the month box rejects the dialog and hides it, and the picked text stays
        // empty.
        QTest::keyClick(dlg.monthBox(), Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.pickedDateText(), QString());

        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), western());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // After the cancel and reopening, one step right still leaves the month box on 3. The
        // state kept the March day chosen before Escape; if it had gone back to the clock's 31
        // January, the box would read 2.
        QTest::keyClick(dlg.calendar(), Qt::Key_Right);
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("2025年"));
        QCOMPARE(dlg.monthBox()->text(), QStringLiteral("3"));
        QTest::keyClick(dlg.calendar(), Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // This click lands in the title area of the hidden calendar. The lines after it show that
        // a later showing still accepts a pick.
        QTest::mouseClick(dlg.calendar(), Qt::LeftButton, {}, QPoint(5, 5));
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), western());
        dlg.show();
        MonthCalendar *cal = dlg.calendar();
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(jd(2025, 3, 5)));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // In the western style the picked text and the western code are the same eight digits.
        QCOMPARE(dlg.pickedDateText(), QStringLiteral("20250305"));
        QCOMPARE(dlg.pickedWesternCode(), QStringLiteral("20250305"));
    }

    void eraYearOutOfRangeKeepsThePickerOpen()
    {
        // With the clock in December 1988 the era year comes out as 平成0年. The picker will not
        // return that year: the click leaves the dialog open and the picked text empty.
        FixedClock clock(1988, 12, 20);
        DatePickerState state(clock);
        DatePickerDialog dlg(state, clock);
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), reiwa());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.yearLabel()->text(), QStringLiteral("平成0年"));
        MonthCalendar *cal = dlg.calendar();
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(jd(1988, 12, 31)));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.pickedDateText(), QString());
    }

    void showingStepsFonts()
    {
        FixedClock clock(2023, 6, 15);
        DatePickerState state(clock);
        DatePickerDialog dlg(state, clock);
        const QFont meiryo(QStringLiteral("メイリオ"), 11);
        // With メイリオ 11, the weekday font takes the family and the rokuyo font takes the size. The
        // weekday title takes only the size and keeps ＭＳ Ｐゴシック. The second showing, with ＭＳ ゴシック,
        // does change the title's family.
        dlg.prepareShowing(meiryo, reiwa());
        CalendarFonts &fonts = dlg.calendar()->fonts();
        QCOMPARE(fonts.weekday().family(), QStringLiteral("メイリオ"));
        QCOMPARE(fonts.rokuyo().pointSize(), 11);
        QCOMPARE(fonts.weekdayTitle().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(fonts.weekdayTitle().pointSize(), 11);
        QCOMPARE(fonts.color(CalendarFont::Holiday), QColor(255, 0, 0));
        QCOMPARE(fonts.color(CalendarFont::SpecialDay), QColor(0, 128, 0));
        dlg.prepareShowing(QFont(QStringLiteral("ＭＳ ゴシック"), 9), reiwa());
        QCOMPARE(fonts.weekdayTitle().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(state.showingCount(), 3); // the start-time showing counts as the first
    }
};

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
