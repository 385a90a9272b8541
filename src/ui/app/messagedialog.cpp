/*
 * Builds the program's message window from a layout computed by the core's rules, then places a
 * framed panel with a standard icon, the text, an optional check box and the buttons at the
 * layout's fixed rectangles. The constructor measures with the system font at the screen's dots
 * per inch, then enlarges the layout when the text label needs more height than planned. A button
 * whose result is 0 opens help. Any other button stores its result and closes the dialog.
 * QtMessages beeps, runs the dialog or hands it to onShow, and returns the result together with
 * the check box state.
 */
#include "ui/app/messagedialog.h"

#include "ui/app/contexthelp.h"
#include "ui/base/qtmeasurer.h"
#include "ui/base/screenfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace vz::ui {

namespace {

QRect toQRect(const Rect &r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

// Picks the style's standard pixmap for each message kind; the return after the switch covers
// values outside the four listed kinds.
QStyle::StandardPixmap iconFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MsgKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

MessageDialog::MessageDialog(const MessageRequest &request, QWidget *parent)
    : QDialog(parent), m_request(request)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QtTextMeasurer measure(font());
    MessageBoxMetrics metrics;
    metrics.meiryoFont = font().family() == QStringLiteral("メイリオ");
    // The window may widen up to the screen (less its frame) to wrap lines cleanly.
    metrics.maxWidth = std::max(0, availableScreenArea(parent).width() - 40);
    // Falls back to 96 when the dialog has no screen yet; the layout's metrics are scaled to this
    // value.
    const int ppi = qRound(screen() ? screen()->logicalDotsPerInchY() : 96.0);
    m_layout = layoutMessageBox(request, measure, metrics.scaled(ppi));

    setWindowTitle(qs(m_layout.caption));
    setHelpTopic(this, kMessageHelpTopic);
    setFixedSize(m_layout.width, m_layout.height);
    if (!m_layout.escapeCloses)
        setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(toQRect(m_layout.panel));
    auto *icon = new QLabel(panel);
    const int iconSize = metrics.scaled(ppi).iconWidth;
    icon->setPixmap(style()->standardIcon(iconFor(request.kind)).pixmap(iconSize, iconSize));
    // The icon keeps a fixed offset inside the panel, so it is not moved when the panel grows.
    icon->setGeometry(4, 6, iconSize, iconSize);
    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("messageText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QStringList lines;
    for (const auto &l : m_layout.lines)
        lines << qs(l);
    text->setText(lines.join(QLatin1Char('\n')));
    // Japanese glyphs from a fallback font can make lines taller than the font says: the
    // panel grows so that no line is cut off, and everything below moves down with it.
    const int grow = std::max(0, text->sizeHint().height() - m_layout.textArea.height);
    if (grow > 0) {
        m_layout.panel.height += grow;
        m_layout.textArea.height += grow;
        m_layout.checkBox.y += grow;
        for (MessageButton &b : m_layout.buttons)
            b.rect.y += grow;
        m_layout.height += grow;
        // The pointer target moves down too, so the pointer still lands on the shifted button.
        m_layout.pointerY += grow;
        panel->setGeometry(toQRect(m_layout.panel));
        setFixedSize(m_layout.width, m_layout.height);
    }
    text->setGeometry(toQRect(m_layout.textArea));

    if (m_layout.showCheckBox) {
        m_checkBox = new QCheckBox(qs(kMessageCheckBoxText), this);
        m_checkBox->setGeometry(toQRect(m_layout.checkBox));
    }
    for (const MessageButton &b : m_layout.buttons) {
        auto *button = new QPushButton(qs(b.caption), this);
        button->setGeometry(toQRect(b.rect));
        // With auto-default off, moving focus between buttons does not change which one Enter
        // presses; only the layout's focus button is made default.
        button->setAutoDefault(false);
        const int result = b.result;
        // Result 0 marks the help button: it leaves the dialog open, and does nothing when no
        // openHelp is set.
        if (result == 0) {
            connect(button, &QPushButton::clicked, this, [this] {
                if (openHelp)
                    openHelp(kMessageHelpTopic);
            });
        } else {
            connect(button, &QPushButton::clicked, this, [this, result] {
                m_result = result;
                done(result);
            });
        }
        m_buttons << button;
    }
    // QList::value gives nullptr for an index out of range, so a focus index without a button
    // leaves no default button.
    QPushButton *focus = m_buttons.value(m_layout.focusIndex);
    if (focus) {
        focus->setDefault(true);
        focus->setFocus();
    }
}

bool MessageDialog::checked() const
{
    return m_checkBox && m_checkBox->isChecked();
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A negative pointer button means the pointer stays where it is; the zero-delay timer waits
    // until the window is shown, so mapToGlobal uses its final position.
    if (m_layout.pointerButton >= 0) {
        // Best effort: some window systems do not let programs move the pointer.
        QTimer::singleShot(
            0, this, [this] { QCursor::setPos(mapToGlobal(QPoint(m_layout.pointerX, m_layout.pointerY))); });
    }
}

void MessageDialog::reject()
{
    // Escape comes here.
    const int result = escapeResult(m_request.buttons);
    if (result == 0)
        return; // several buttons and no Cancel: Escape does nothing
    m_result = result;
    done(result);
}

MessageAnswer QtMessages::showMessage(const MessageRequest &request)
{
    QApplication::beep();
    MessageDialog dialog(request, m_parent);
    dialog.openHelp = openHelp;
    // When onShow runs instead of exec, the answer is whatever the callback set, otherwise the
    // initial Res::Cancel.
    if (onShow) {
        onShow(dialog);
    } else {
        dialog.exec();
    }
    return MessageAnswer{dialog.result(), dialog.checked()};
}

} // namespace vz::ui
