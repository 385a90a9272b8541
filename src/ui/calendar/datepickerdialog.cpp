#include "ui/calendar/datepickerdialog.h"

#include "calendar/nationalholidays.h"
#include "ui/app/contexthelp.h"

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

namespace vz::ui {

namespace {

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
    setWindowTitle(QString::fromUtf8(kCalenderDlgTitle));
    // F1: eras and Western years (詳細設定：画面と印刷).
    setHelpTopic(this, 10083);

    OldButton = new QToolButton(this);
    OldButton->setArrowType(Qt::LeftArrow);
    OldButton->setToolTip(QString::fromUtf8(kPrevMonthHint));
    OldButton->setAccessibleName(QString::fromUtf8(kPrevMonthHint));
    OldButton->setFocusPolicy(Qt::NoFocus);
    Label1 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), Edit1));
    Edit1->setMaxLength(2);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    Edit1->installEventFilter(this);
    Label2 = new QLabel(QString::fromUtf8(kMonthLabelText), this);
    NewButton = new QToolButton(this);
    NewButton->setArrowType(Qt::RightArrow);
    NewButton->setToolTip(QString::fromUtf8(kNextMonthHint));
    NewButton->setAccessibleName(QString::fromUtf8(kNextMonthHint));
    NewButton->setFocusPolicy(Qt::NoFocus);

    MonthlyCalendar1 = new MonthCalendar(clock, this);
    MonthlyCalendar1->setMinimumSize(224, 168);
    MonthlyCalendar1->setHolidayList(nationalHolidays());
    CalendarFonts &fonts = MonthlyCalendar1->Fonts();
    for (int k = 0; k < kCalExFontCount; ++k) {
        QFont f = fonts.font(static_cast<CalExFont>(k));
        f.setFamily(QString::fromUtf8(kCalendarFontName));
        fonts.setFont(static_cast<CalExFont>(k), f);
    }
    MonthlyCalendar1->setJulianDay(m_state.selectedJulianDay());

    auto *top = new QHBoxLayout;
    top->addWidget(OldButton);
    top->addStretch();
    top->addWidget(Label1);
    top->addWidget(Edit1);
    top->addWidget(Label2);
    top->addStretch();
    top->addWidget(NewButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(MonthlyCalendar1, 1);

    connect(MonthlyCalendar1, &MonthCalendar::dayChange, this, [this] { MonthlyCalendar1DayChange(); });
    connect(MonthlyCalendar1, &MonthCalendar::dayClicked, this, [this] { MonthlyCalendar1Click(); });
    connect(OldButton, &QToolButton::clicked, this, [this] { OldButtonClick(); });
    connect(NewButton, &QToolButton::clicked, this, [this] { NewButtonClick(); });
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
    if (m_state.beginShowing())
        placeAtPointer();
    MonthlyCalendar1->setJulianDay(m_state.selectedJulianDay());
    refreshTexts();
    MonthlyCalendar1->setFocus();
}

void DatePickerDialog::applyMainFont(const QFont &mainFont)
{
    setFont(mainFont);
    const bool meiryo = mainFont.family() == QString::fromUtf8(kMeiryoFontName);
    CalendarFonts &fonts = MonthlyCalendar1->Fonts();
    for (int k = 0; k < kCalExFontCount; ++k) {
        const auto kind = static_cast<CalExFont>(k);
        QFont f = fonts.font(kind);
        if (!(meiryo && kind == CalExFont::DayOfWeek))
            f.setFamily(mainFont.family());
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
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    adjustSize();
    int y = pointer.y() - frameGeometry().height();
    if (y < area.top())
        y = area.top() + 10;
    move(area.left() + kPickerPointerLeft, y);
}

void DatePickerDialog::refreshTexts()
{
    Label1->setText(QString::fromStdString(m_state.yearText(m_settings)));
    Edit1->setText(QString::fromStdString(m_state.monthText()));
}

void DatePickerDialog::MonthlyCalendar1DayChange()
{
    m_state.select(MonthlyCalendar1->julianDay());
    refreshTexts();
}

void DatePickerDialog::MonthlyCalendar1Click()
{
    if (m_state.pick(m_settings) != PickStatus::Picked) {
        QApplication::beep(); // the era year has no two-digit form: stay open
        return;
    }
    accept();
}

void DatePickerDialog::Edit1KeyUp(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    bool ok = false;
    const int month = Edit1->text().toInt(&ok);
    if (ok && month >= 1 && month <= 12 && month != MonthlyCalendar1->Month())
        MonthlyCalendar1->setMonth(month);
}

void DatePickerDialog::OldButtonClick()
{
    MonthlyCalendar1->prevMonth();
}

void DatePickerDialog::NewButtonClick()
{
    MonthlyCalendar1->nextMonth();
}

bool DatePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyRelease)
        Edit1KeyUp(static_cast<QKeyEvent *>(event)->key());
    return QDialog::eventFilter(watched, event);
}

} // namespace vz::ui
