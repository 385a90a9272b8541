/*
 * A modal date picker: a month row above a MonthCalendar, both driven by a DatePickerState that
 * holds the chosen day and formats the year and month texts. A change of day in the calendar
 * selects it in the state and refreshes the texts; a click asks the state to pick and closes the
 * dialog only when that succeeds. Typing a month from 1 to 12 in the month box moves the calendar,
 * and Escape there cancels. execPicker (or prepareShowing before exec) applies the era settings
 * and main font, and places the window, before it is shown.
 */
#include "ui/calendar/datepickerdialog.h"

#include "calendar/nationalholidays.h"
#include "ui/app/contexthelp.h"
#include "ui/base/screenfit.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vz::ui {

namespace {

// The national holiday lines become the QStringList the calendar takes.
QStringList nationalHolidays()
{
    QStringList out;
    for (const std::string &line : nationalHolidayList())
        out << QString::fromStdString(line);
    return out;
}

} // namespace

DatePickerDialog::DatePickerDialog(DatePickerState &state, const Clock &clock, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(QString::fromUtf8(kDatePickerTitle));
    // F1: eras and Western years (詳細設定：画面と印刷).
    setHelpTopic(this, 10083);

    m_prevMonthButton = new QToolButton(this);
    m_prevMonthButton->setArrowType(Qt::LeftArrow);
    m_prevMonthButton->setToolTip(QString::fromUtf8(kPrevMonthHint));
    m_prevMonthButton->setAccessibleName(QString::fromUtf8(kPrevMonthHint));
    // The arrow buttons never take focus, so keyboard focus stays on the calendar or the month box
    // when they are clicked.
    m_prevMonthButton->setFocusPolicy(Qt::NoFocus);
    m_yearLabel = new QLabel(this);
    m_monthBox = new QLineEdit(this);
    // The pattern also accepts an empty box, so the month can be erased while a new one is typed.
    m_monthBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), m_monthBox));
    m_monthBox->setMaxLength(2);
    m_monthBox->setAlignment(Qt::AlignRight);
    // Room for three digits plus 12 pixels for the box's margins, enough for a two-digit month.
    m_monthBox->setFixedWidth(m_monthBox->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    // Key releases in the month box reach eventFilter below.
    m_monthBox->installEventFilter(this);
    m_monthSuffixLabel = new QLabel(QString::fromUtf8(kMonthLabelText), this);
    m_nextMonthButton = new QToolButton(this);
    m_nextMonthButton->setArrowType(Qt::RightArrow);
    m_nextMonthButton->setToolTip(QString::fromUtf8(kNextMonthHint));
    m_nextMonthButton->setAccessibleName(QString::fromUtf8(kNextMonthHint));
    m_nextMonthButton->setFocusPolicy(Qt::NoFocus);

    m_calendar = new MonthCalendar(clock, this);
    m_calendar->setMinimumSize(224, 168);
    m_calendar->setHolidayList(nationalHolidays());
    CalendarFonts &fonts = m_calendar->fonts();
    // Only the family changes here; each kind keeps its size, style and colour.
    for (int k = 0; k < kCalendarFontCount; ++k) {
        QFont f = fonts.font(static_cast<CalendarFont>(k));
        f.setFamily(QString::fromUtf8(kCalendarFontName));
        fonts.setFont(static_cast<CalendarFont>(k), f);
    }
    m_calendar->setJulianDay(m_state.selectedJulianDay());

    auto *top = new QHBoxLayout;
    top->addWidget(m_prevMonthButton);
    top->addStretch();
    top->addWidget(m_yearLabel);
    top->addWidget(m_monthBox);
    top->addWidget(m_monthSuffixLabel);
    top->addStretch();
    top->addWidget(m_nextMonthButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(m_calendar, 1);

    connect(m_calendar, &MonthCalendar::dayChanged, this, [this] { onDayChanged(); });
    connect(m_calendar, &MonthCalendar::dayClicked, this, [this] { onDayClicked(); });
    connect(m_prevMonthButton, &QToolButton::clicked, this, [this] { onPrevMonthClicked(); });
    connect(m_nextMonthButton, &QToolButton::clicked, this, [this] { onNextMonthClicked(); });
    refreshTexts();
}

int DatePickerDialog::execPicker(const QFont &mainFont, const PickerEraSettings &settings)
{
    prepareShowing(mainFont, settings);
    return exec();
}

void DatePickerDialog::prepareShowing(const QFont &mainFont, const PickerEraSettings &settings)
{
    m_settings = settings;
    applyMainFont(mainFont);
    // The window is placed at the pointer only when the state's beginShowing returns true.
    if (m_state.beginShowing())
        placeAtPointer();
    // Each showing puts the calendar back on the state's selected day.
    m_calendar->setJulianDay(m_state.selectedJulianDay());
    refreshTexts();
    m_calendar->setFocus();
}

void DatePickerDialog::applyMainFont(const QFont &mainFont)
{
    setFont(mainFont);
    // With Meiryo as the main font, the weekday title font keeps its own family; the other six
    // take the main font's family.
    const bool meiryo = mainFont.family() == QString::fromUtf8(kMeiryoFontName);
    CalendarFonts &fonts = m_calendar->fonts();
    for (int k = 0; k < kCalendarFontCount; ++k) {
        const auto kind = static_cast<CalendarFont>(k);
        QFont f = fonts.font(kind);
        if (!(meiryo && kind == CalendarFont::WeekdayTitle))
            f.setFamily(mainFont.family());
        // The size is copied in points when the main font has one, else in pixels; a font with
        // neither leaves the calendar sizes as they are.
        if (mainFont.pointSize() > 0)
            f.setPointSize(mainFont.pointSize());
        else if (mainFont.pixelSize() > 0)
            f.setPixelSize(mainFont.pixelSize());
        fonts.setFont(kind, f);
    }
}

void DatePickerDialog::placeAtPointer()
{
    const QPoint pointer = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(pointer);
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 0, 0);
    adjustSize();
    // The frame is not known before the first showing: the window system's usual frame.
    const QMargins frame = windowFrameMargins(this);
    // The window goes above the pointer. Example: height 200 with a frame of 30 top and 4 bottom
    // gives 234 outside; a pointer at y 500 puts the top at 266, while a pointer at y 100 would
    // give -134, above an area starting at 0, so the top becomes 10.
    const int outerHeight = height() + frame.top() + frame.bottom();
    int y = pointer.y() - outerHeight;
    if (y < area.top())
        y = area.top() + 10;
    // Never below the screen's bottom either (a pointer low on a small screen, a large font).
    y = std::min(y, area.bottom() + 1 - outerHeight);
    move(area.left() + kPickerPointerLeft, y);
}

void DatePickerDialog::refreshTexts()
{
    m_yearLabel->setText(QString::fromStdString(m_state.yearText(m_settings)));
    m_monthBox->setText(QString::fromStdString(m_state.monthText()));
}

void DatePickerDialog::onDayChanged()
{
    m_state.select(m_calendar->julianDay());
    refreshTexts();
}

void DatePickerDialog::onDayClicked()
{
    // Only PickStatus::Picked closes the dialog; any other result beeps and leaves it open.
    if (m_state.pick(m_settings) != PickStatus::Picked) {
        QApplication::beep(); // the era year has no two-digit form: stay open
        return;
    }
    accept();
}

void DatePickerDialog::onMonthBoxKeyReleased(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    bool ok = false;
    // An empty box fails the conversion and changes nothing; the current month is not set again.
    // Typing 12 moves to January at the first digit and to December at the second.
    const int month = m_monthBox->text().toInt(&ok);
    if (ok && month >= 1 && month <= 12 && month != m_calendar->month())
        m_calendar->setMonth(month);
}

void DatePickerDialog::onPrevMonthClicked()
{
    m_calendar->prevMonth();
}

void DatePickerDialog::onNextMonthClicked()
{
    m_calendar->nextMonth();
}

bool DatePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only listens: the key still goes on to the month box.
    if (watched == m_monthBox && event->type() == QEvent::KeyRelease)
        onMonthBoxKeyReleased(static_cast<QKeyEvent *>(event)->key());
    return QDialog::eventFilter(watched, event);
}

} // namespace vz::ui
