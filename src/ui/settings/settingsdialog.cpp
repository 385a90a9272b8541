/*
 * Builds a dialog from any SettingsForm. Each Control becomes a widget, grouped into frames and
 * columns on pages. The pages go into tabs, a single scroll area, or beside a 50-row name table
 * when the form is a BookTypeModel. Edits flow into the form through setValue, setText, leave and
 * press. The form's onChanged calls refresh, which copies every control's state back into the
 * widgets with m_refreshing set and signals blocked, so the copy never feeds back into the form.
 * dynamic_cast finds the concrete form type to add the name table, self-closing, placement, the
 * column-set buttons, the font sample and focus on a refused value.
 */
#include "ui/settings/settingsdialog.h"

#include "settings/booktypes.h"
#include "settings/detailedsettings.h"
#include "settings/quicksettings.h"
#include "ui/base/colors.h"
#include "ui/base/qtmeasurer.h"
#include "ui/settings/colourpalettedialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

QIcon swatch(int colour)
{
    // A 24×14 pixmap filled with the colour and given a grey border; 23 and 13 keep the border's
    // right and bottom edges inside the pixmap.
    QPixmap p(24, 14);
    p.fill(toQColor(static_cast<std::uint32_t>(colour)));
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 23, 13);
    return QIcon(p);
}

int colourListIndex(int colour)
{
    // Returns the first named colour equal to colour. With N named colours, any other value gives
    // N, the trailing custom entry that buildControl appends.
    for (std::size_t i = 0; i < kFontColours.size(); ++i)
        if (kFontColours[i].value == colour)
            return static_cast<int>(i);
    return static_cast<int>(kFontColours.size());
}

// Controls of a page in two columns when it holds many.
constexpr std::size_t kOneColumnLimit = 9;

// A page in a scroll area as large as the page, as far as the screen leaves room for the
// tabs and buttons around it (large fonts on a small screen scroll instead of cutting).
QWidget *fitted(QWidget *page, QWidget *dialog)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // The size hint is capped to the screen's free area less eight text lines each way. For
    // example, 20-pixel lines on a 1366×728 area cap it at 1206×568.
    QSize want = page->sizeHint();
    if (QScreen *screen = dialog->screen()) {
        const QRect room = screen->availableGeometry();
        const int spare = dialog->fontMetrics().height() * 8;
        want = want.boundedTo(QSize(room.width() - spare, room.height() - spare));
    }
    // A minimum rather than a fixed size, so a larger dialog can still grow the page.
    area->setMinimumSize(want);
    return area;
}

} // namespace

SettingsDialog::SettingsDialog(SettingsForm &form, const UserInterface::SettingsDialogSupport &support,
                               std::function<bool()> accept, QWidget *parent)
    : QDialog(parent), m_form(form), m_support(support), m_accept(std::move(accept))
{
    setWindowTitle(qs(form.title()));
    auto *outer = new QVBoxLayout(this);
    // Non-null only for a BookTypeModel, which decides the layout chosen below.
    m_bookTypes = dynamic_cast<BookTypeModel *>(&form);

    std::vector<QWidget *> pages;
    // At least one page is built even when the form lists none, so page-0 controls have a home.
    const std::size_t pageCount = std::max<std::size_t>(1, form.pages().size());
    for (std::size_t p = 0; p < pageCount; ++p)
        pages.push_back(new QWidget);

    // Controls of each page, in order, grouped by their frames.
    for (std::size_t p = 0; p < pageCount; ++p) {
        std::vector<const Control *> own;
        for (const Control &c : form.controls())
            if (static_cast<std::size_t>(c.page) == p)
                own.push_back(&c);
        auto *columns = new QHBoxLayout(pages[p]);
        // One-line forms place every control side by side. Each control's m_labels entry is
        // hidden, except for buttons, whose entry is the button itself.
        if (form.oneLine()) {
            for (const Control *c : own) {
                QWidget *w = buildControl(*c);
                if (QWidget *label = m_labels.value(qs(c->id)); label && c->kind != ControlKind::Button)
                    label->hide();
                columns->addWidget(w);
            }
            continue;
        }
        QVBoxLayout *column = new QVBoxLayout;
        columns->addLayout(column);
        std::size_t placed = 0;
        // For example, 12 controls give split 6. Nine or fewer give size + 1, which placed never
        // reaches, so the page keeps one column.
        const std::size_t split = own.size() > kOneColumnLimit ? (own.size() + 1) / 2 : own.size() + 1;
        QGroupBox *frame = nullptr;
        std::string frameName;
        for (const Control *c : own) {
            // The second column starts at the first control past split that does not continue the
            // current frame, so a frame is never divided. The count check allows at most two
            // columns.
            if (placed >= split && (c->group.empty() || c->group != frameName) && columns->count() == 1) {
                column->addStretch(1);
                column = new QVBoxLayout;
                columns->addLayout(column);
                frame = nullptr;
                frameName.clear();
            }
            ++placed;
            QWidget *w = buildControl(*c);
            // An ungrouped control ends the current frame, so a later control with the same group
            // name opens a new frame.
            if (c->group.empty()) {
                frame = nullptr;
                frameName.clear();
                column->addWidget(w);
                continue;
            }
            // Consecutive controls with the same group name share one frame.
            if (!frame || frameName != c->group) {
                frame = new QGroupBox(qs(c->group));
                new QVBoxLayout(frame);
                frameName = c->group;
                column->addWidget(frame);
            }
            frame->layout()->addWidget(w);
        }
        column->addStretch(1);
    }

    if (m_bookTypes) {
        // A fixed 50 rows, matching the 50 slots refreshNames reads from bookSlots.
        m_names = new QTableWidget(50, 2, this);
        m_names->setHorizontalHeaderLabels({QStringLiteral(" No"), QStringLiteral("      出納帳名称")});
        m_names->verticalHeader()->hide();
        m_names->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_names->setSelectionMode(QAbstractItemView::SingleSelection);
        m_names->horizontalHeader()->setStretchLastSection(true);
        m_names->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        m_names->setMinimumWidth(fontMetrics().horizontalAdvance(QString(35, QLatin1Char('0'))));
        auto *row = new QHBoxLayout;
        row->addWidget(m_names, 1);
        row->addWidget(fitted(pages[0], this), 1);
        outer->addLayout(row);
        refreshNames();
        // Moving the current row selects that slot in the model, except while refreshNames is
        // setting the current cell.
        connect(m_names, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
            if (!m_refreshing && r >= 0)
                m_bookTypes->select(r);
        });
        // Only edits in the name column count. The edited row is made the model's selection before
        // setName is called.
        connect(m_names, &QTableWidget::cellChanged, this, [this](int r, int c) {
            if (m_refreshing || c != 1)
                return;
            if (r != m_bookTypes->selected())
                m_bookTypes->select(r);
            m_bookTypes->setName(u8(m_names->item(r, 1)->text()));
        });
    } else if (form.pages().size() > 1) {
        m_tabs = new QTabWidget(this);
        // Every page's tab in view.
        m_tabs->tabBar()->setUsesScrollButtons(false);
        for (std::size_t p = 0; p < pageCount; ++p)
            m_tabs->addTab(fitted(pages[p], this), qs(form.pages()[p].caption));
        // support.startPage picks the tab shown first.
        m_tabs->setCurrentIndex(support.startPage);
        outer->addWidget(m_tabs);
    } else {
        outer->addWidget(fitted(pages[0], this));
    }

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    const int topic = form.pages().empty() ? 0 : form.pages().front().helpTopic;
    // The help button appears only when the first page has a nonzero topic and a help callback
    // exists. A click passes the current tab's own topic, or page 0's when there are no tabs.
    if (topic != 0 && m_support.help) {
        QPushButton *help = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
        connect(help, &QPushButton::clicked, this, [this] {
            const int page = m_tabs ? m_tabs->currentIndex() : 0;
            m_support.help(m_form.pages()[static_cast<std::size_t>(page)].helpTopic);
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    outer->addWidget(buttons);

    if (auto *quick = dynamic_cast<QuickSettingsModel *>(&form))
        quick->closeWithOk = [this] { QTimer::singleShot(0, this, &SettingsDialog::accept); };
    // Every form change refreshes all widgets; the call below fills them for the first time.
    form.onChanged = [this] { refresh(); };
    refresh();
}

SettingsDialog::~SettingsDialog()
{
    // Boxes losing the focus while they are destroyed must not reach this dialog any more.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
    // Cleared because both callbacks capture this; a later form change must not reach a destroyed
    // dialog.
    m_form.onChanged = nullptr;
    if (auto *quick = dynamic_cast<QuickSettingsModel *>(&m_form))
        quick->closeWithOk = nullptr;
}

QWidget *SettingsDialog::buildControl(const Control &c)
{
    const QString id = qs(c.id);
    // Lambdas capture a copy of the id, so they do not depend on the Control staying where it is.
    const std::string cid = c.id;
    QWidget *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *widget = nullptr;
    // Records the caption label in m_labels, so refresh can enable it with its control and rename
    // it.
    auto caption = [&] {
        auto *label = new QLabel(qs(c.label));
        row->addWidget(label);
        m_labels.insert(id, label);
    };
    switch (c.kind) {
    case ControlKind::Check: {
        auto *check = new QCheckBox(qs(c.label));
        connect(check, &QCheckBox::toggled, this, [this, cid](bool on) {
            if (!m_refreshing)
                m_form.setValue(cid, on);
        });
        widget = check;
        m_labels.insert(id, check);
        row->addWidget(check);
        break;
    }
    case ControlKind::Radio: {
        auto *group = new QGroupBox(qs(c.label));
        auto *inner = new QVBoxLayout(group);
        auto *buttons = new QButtonGroup(group);
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            auto *b = new QRadioButton(qs(c.items[i]));
            buttons->addButton(b, static_cast<int>(i));
            inner->addWidget(b);
        }
        // idToggled fires for the button turned off as well as the one turned on; only the second
        // stores the button's index.
        connect(buttons, &QButtonGroup::idToggled, this, [this, cid](int i, bool on) {
            if (on && !m_refreshing)
                m_form.setValue(cid, i);
        });
        widget = group;
        m_labels.insert(id, group);
        row->addWidget(group);
        break;
    }
    case ControlKind::List:
    case ControlKind::ColourList: {
        caption();
        auto *combo = new QComboBox;
        if (c.kind == ControlKind::ColourList) {
            for (const NamedColour &nc : kFontColours)
                combo->addItem(swatch(nc.value), qs(nc.name));
            combo->addItem(qs(kCustomColourName));
            connect(combo, &QComboBox::activated, this, [this, cid](int i) {
                // The last item opens QColorDialog at the current value. Cancelling calls refresh,
                // which moves the combo back from the custom entry to the index for the stored
                // value.
                if (i < static_cast<int>(kFontColours.size())) {
                    m_form.setValue(cid, kFontColours[static_cast<std::size_t>(i)].value);
                    return;
                }
                const QColor chosen = QColorDialog::getColor(
                    toQColor(static_cast<std::uint32_t>(m_form.control(cid).value)), this);
                if (chosen.isValid())
                    m_form.setValue(cid, static_cast<int>(fromQColor(chosen)));
                else
                    refresh();
            });
        } else {
            connect(combo, &QComboBox::activated, this, [this, cid](int i) { m_form.setValue(cid, i); });
            // Only the font-size list is filtered, so eventFilter sees Enter events from it alone.
            if (c.id == "fontSize")
                combo->installEventFilter(this);
        }
        widget = combo;
        row->addWidget(combo, 1);
        break;
    }
    case ControlKind::Number:
    case ControlKind::Text: {
        caption();
        // A Number with a real range becomes a spin box. Otherwise, for example when maximum
        // equals minimum, it is a line edit like Text.
        if (c.kind == ControlKind::Number && c.maximum > c.minimum) {
            auto *spin = new QSpinBox;
            spin->setRange(c.minimum, c.maximum);
            connect(spin, &QSpinBox::valueChanged, this, [this, cid](int v) {
                if (!m_refreshing)
                    m_form.setText(cid, std::to_string(v));
            });
            widget = spin;
        } else {
            auto *edit = new QLineEdit;
            if (c.maxLength > 0)
                edit->setMaxLength(c.maxLength);
            edit->setToolTip(qs(c.hint));
            // For example, maxLength 2 becomes 4 characters and a width of 6 zeros; with no
            // maxLength the width is 18 zeros.
            const int chars = c.maxLength > 0 ? std::max(c.maxLength, 4) : 16;
            edit->setMinimumWidth(fontMetrics().horizontalAdvance(QString(chars + 2, QLatin1Char('0'))));
            connect(edit, &QLineEdit::textEdited, this, [this, cid](const QString &t) {
                if (!m_refreshing)
                    m_form.setText(cid, u8(t));
            });
            connect(edit, &QLineEdit::editingFinished, this, [this, cid] {
                if (!m_refreshing)
                    m_form.leave(cid);
            });
            widget = edit;
        }
        row->addWidget(widget, 1);
        auto *suffix = new QLabel(qs(c.suffix));
        // refresh finds this label by its object name, as a sibling of the widget in the row.
        suffix->setObjectName(QStringLiteral("suffix"));
        row->addWidget(suffix);
        if (c.suffix.empty())
            suffix->hide();
        break;
    }
    case ControlKind::Colour: {
        caption();
        auto *button = new QPushButton;
        button->setIconSize(QSize(36, 16));
        connect(button, &QPushButton::clicked, this, [this, cid] { chooseColour(cid); });
        widget = button;
        row->addWidget(button);
        row->addStretch(1);
        break;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(qs(c.label));
        button->setToolTip(qs(c.hint));
        connect(button, &QPushButton::clicked, this, [this, cid] { m_form.press(cid); });
        widget = button;
        m_labels.insert(id, button);
        row->addWidget(button);
        row->addStretch(1);
        break;
    }
    case ControlKind::Note: {
        if (!c.label.empty())
            caption();
        auto *label = new QLabel;
        label->setWordWrap(true);
        widget = label;
        row->addWidget(label, 1);
        break;
    }
    }
    if (widget && !c.hint.empty())
        widget->setToolTip(qs(c.hint));
    // m_widgets holds the value widget, not the row, so refresh can cast it by the control's kind.
    m_widgets.insert(id, widget);
    return box;
}

void SettingsDialog::refresh()
{
    // m_refreshing, together with the per-widget QSignalBlocker, keeps these updates from reaching
    // the form.
    m_refreshing = true;
    for (const Control &c : m_form.controls()) {
        const QString id = qs(c.id);
        QWidget *w = m_widgets.value(id);
        if (!w)
            continue;
        const QSignalBlocker block(w);
        w->setEnabled(c.enabled);
        if (QWidget *label = m_labels.value(id))
            label->setEnabled(c.enabled);
        switch (c.kind) {
        case ControlKind::Check:
            static_cast<QCheckBox *>(w)->setChecked(c.value != 0);
            static_cast<QCheckBox *>(w)->setText(qs(c.label));
            break;
        case ControlKind::Radio: {
            auto *group = static_cast<QGroupBox *>(w);
            const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
            // Each radio button is blocked separately because blocking the group box does not
            // block its children. A value outside the button range leaves all of them unchecked.
            for (int i = 0; i < buttons.size(); ++i) {
                const QSignalBlocker b(buttons[i]);
                buttons[i]->setChecked(i == c.value);
            }
            break;
        }
        case ControlKind::List: {
            auto *combo = static_cast<QComboBox *>(w);
            QStringList items;
            for (const std::string &s : c.items)
                items << qs(s);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            // The items are rebuilt only when they differ from what is shown.
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            combo->setCurrentIndex(c.value);
            break;
        }
        case ControlKind::ColourList:
            static_cast<QComboBox *>(w)->setCurrentIndex(colourListIndex(c.value));
            break;
        case ControlKind::Number:
        case ControlKind::Text:
            // The spin box changes only when the text reads as a whole number; otherwise it keeps
            // its old value.
            if (auto *spin = qobject_cast<QSpinBox *>(w)) {
                bool ok = false;
                const int v = qs(c.text).toInt(&ok);
                if (ok)
                    spin->setValue(v);
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                // Text is set only when it differs, so text the user is typing is not rewritten.
                if (edit->text() != qs(c.text))
                    edit->setText(qs(c.text));
            }
            if (auto *suffix = w->parentWidget()->findChild<QLabel *>(QStringLiteral("suffix")))
                suffix->setText(qs(c.suffix));
            if (QWidget *label = m_labels.value(id))
                static_cast<QLabel *>(label)->setText(qs(c.label));
            break;
        case ControlKind::Colour:
            static_cast<QPushButton *>(w)->setIcon(swatch(c.value));
            break;
        case ControlKind::Button:
            break;
        case ControlKind::Note:
            static_cast<QLabel *>(w)->setText(qs(c.text));
            break;
        }
    }
    if (auto *cn = dynamic_cast<ColumnNamesModel *>(&m_form)) {
        // The pressed set's button stays down.
        static_cast<QPushButton *>(m_widgets.value(QStringLiteral("cash")))->setCheckable(true);
        static_cast<QPushButton *>(m_widgets.value(QStringLiteral("deposit")))->setCheckable(true);
        static_cast<QPushButton *>(m_widgets.value(QStringLiteral("cash")))->setChecked(!cn->showsDeposit());
        static_cast<QPushButton *>(m_widgets.value(QStringLiteral("deposit")))
            ->setChecked(cn->showsDeposit());
    }
    if (auto *detailed = dynamic_cast<DetailedSettingsModel *>(&m_form)) {
        // The sample in the chosen screen font, size, style and colour.
        const ComRecord &c = detailed->working();
        if (auto *sample = qobject_cast<QLabel *>(m_widgets.value(QStringLiteral("fontSample")))) {
            QFont f = sample->font();
            f.setFamily(qs(c.fontName));
            // Size 12 when the stored size is not positive; style bits 1 and 2 mean bold and
            // italic.
            f.setPointSize(c.fontSize > 0 ? c.fontSize : 12);
            f.setBold(c.fontStyle & 1);
            f.setItalic(c.fontStyle & 2);
            sample->setFont(f);
            QPalette pal = sample->palette();
            pal.setColor(QPalette::WindowText,
                         toQColor(static_cast<std::uint32_t>(m_form.control("fontColour").value)));
            sample->setPalette(pal);
        }
    }
    if (m_names)
        refreshNames();
    m_refreshing = false;
    // The preview callback runs after the guard is cleared, on every refresh.
    if (m_support.preview)
        m_support.preview();
}

void SettingsDialog::refreshNames()
{
    // The caller's flag is kept because refresh calls this with the flag already set; clearing it
    // here would end refresh's guard early.
    const bool was = m_refreshing;
    m_refreshing = true;
    const BookSlots &names = m_bookTypes->bookSlots();
    for (int r = 0; r < 50; ++r) {
        // Items are recreated on each pass, and the number column is read-only and right-aligned.
        auto *no = new QTableWidgetItem(QString::number(r + 1));
        no->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        no->setFlags(no->flags() & ~Qt::ItemIsEditable);
        m_names->setItem(r, 0, no);
        m_names->setItem(r, 1, new QTableWidgetItem(qs(names[static_cast<std::size_t>(r)].bookTitle)));
    }
    // This fires currentCellChanged, and m_refreshing stops the handler from selecting again in
    // the model.
    m_names->setCurrentCell(m_bookTypes->selected(), 1);
    m_refreshing = was;
}

void SettingsDialog::chooseColour(const std::string &id)
{
    // The palette opens modally at the control's value, and the value changes only on OK.
    ColourPaletteDialog palette(m_form.control(id).value, m_support.pixelsPerInch, m_support.customColours,
                                this);
    if (palette.exec() == QDialog::Accepted)
        m_form.setValue(id, palette.colour());
}

void SettingsDialog::accept()
{
    // A refused accept keeps the dialog open, and refresh shows whatever the form changed.
    if (m_accept && !m_accept()) {
        refresh();
        // The box to correct gets the focus.
        if (auto *detailed = dynamic_cast<DetailedSettingsModel *>(&m_form); detailed && m_tabs) {
            if (QWidget *box = m_widgets.value(qs(detailed->refusedControl))) {
                m_tabs->setCurrentIndex(m_form.control(detailed->refusedControl).page);
                box->setFocus();
            }
        }
        return;
    }
    QDialog::accept();
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The quick settings stand at the right edge of a wide screen, beside the ledger they change.
    if (dynamic_cast<QuickSettingsModel *>(&m_form) && screen()) {
        const QRect area = screen()->availableGeometry();
        if (area.width() >= 800)
            move(area.right() - frameGeometry().width() - 20, y());
    }
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is the pointer moving onto the font-size list, the only watched object.
    if (event->type() == QEvent::Enter && m_support.sizeListPointed)
        m_support.sizeListPointed();
    return QDialog::eventFilter(watched, event);
}

} // namespace vz::ui
