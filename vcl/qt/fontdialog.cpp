#include "vcl/qt/fontdialog.h"

#include "vcl/qt/stdwidgets.h"
#include "vcl/qt/style.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace vcl::qt {

namespace {

// The styles offered, in the order the old dialog lists them: (italic, bold).
constexpr std::array<std::pair<bool, bool>, 4> Styles = {{{false, false}, {true, false}, {false, true}, {true, true}}};
// Row numbers in the style list index both this array and Styles, so the two must keep the same
// order.
const char *const StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};

constexpr std::array<int, 16> Sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int MaxPoints = 1000;

// The sixteen colours the old dialog offers, with its names for them.
struct NamedColor {
    TColor color;
    const char *name;
};
// SetChoice takes combo box entries past the length of this table to be the extra colour, so the
// box must be filled from it first and in full.
const NamedColor Colors[] = {{clBlack, "Black"}, {clMaroon, "Maroon"}, {clGreen, "Green"},   {clOlive, "Olive"},
                             {clNavy, "Navy"},   {clPurple, "Purple"}, {clTeal, "Teal"},     {clGray, "Gray"},
                             {clSilver, "Silver"}, {clRed, "Red"},     {clLime, "Lime"},     {clYellow, "Yellow"},
                             {clBlue, "Blue"},   {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},   {clWhite, "White"}};

QIcon Swatch(TColor c) {
    QPixmap pm(24, 12);
    pm.fill(ToQColor(c));
    return QIcon(pm);
}

// The families on offer, each once: a family that several foundries make is named by Qt
// once per foundry ("Family [foundry]"); the list shows it under its own name.
QStringList FamilyNames() {
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        const qsizetype bracket = family.indexOf(QLatin1String(" ["));
        if (bracket > 0 && family.endsWith(QLatin1Char(']'))) family.truncate(bracket);
        if (!names.contains(family, Qt::CaseInsensitive)) names << family;
    }
    return names;
}

// A list that, when it takes the focus, tells a screen reader its current row as the focus
// within it, as it does when the row changes while it has the focus: so the list is heard with
// the family, style or size it holds ("Font list, Arial"), not only as a list.
class FocusList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *e) override {
        QListWidget::focusInEvent(e);
        if (!QAccessible::isActive() || !currentIndex().isValid()) return;
        QAccessibleEvent ev(this, QAccessible::Focus);
        ev.setChild(currentIndex().row()); // one column and no header: a row is a child
        QAccessible::updateAccessibility(&ev);
    }
};

// A list named `spoken` to screen readers, which have no label to name it by.
QListWidget *MakeList(const char *name, const char *spoken, QWidget *parent) {
    auto *list = new FocusList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromLatin1(spoken));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Selects the row of `list` whose text is `text` (none when no row has it), showing it.
void SelectText(QListWidget *list, const QString &text, Qt::MatchFlags how = Qt::MatchFixedString) {
    const QList<QListWidgetItem *> found = list->findItems(text, how);
    if (found.isEmpty()) {
        // Qt keeps the current item and the selection apart, so both are cleared; Family() looks
        // at both.
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    list->setCurrentItem(found.front());
    list->scrollToItem(found.front());
}

} // namespace

FontDialogWidget::FontDialogWidget(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    Busy busy(settingUp_);

    familyEdit_ = new QLineEdit(this);
    familyEdit_->setObjectName(QStringLiteral("familyEdit"));
    families_ = MakeList("family", "Font", this);
    families_->addItems(FamilyNames());

    styles_ = MakeList("style", "Font style", this);
    for (const char *name : StyleNames) styles_->addItem(QString::fromLatin1(name));

    sizeEdit_ = new QLineEdit(this);
    sizeEdit_->setObjectName(QStringLiteral("sizeEdit"));
    sizeEdit_->setValidator(new QIntValidator(1, MaxPoints, sizeEdit_));
    sizes_ = MakeList("size", "Size", this);
    for (int s : Sizes) sizes_->addItem(QString::number(s));

    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    underline_ = new QCheckBox(QStringLiteral("&Underline"), effects);
    underline_->setObjectName(QStringLiteral("underline"));
    strikeOut_ = new QCheckBox(QStringLiteral("Stri&keout"), effects);
    strikeOut_->setObjectName(QStringLiteral("strikeout"));
    colors_ = new QComboBox(effects);
    colors_->setObjectName(QStringLiteral("color"));
    for (const NamedColor &c : Colors) colors_->addItem(Swatch(c.color), QString::fromLatin1(c.name), c.color.Value);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"), effects);
    colorLabel->setBuddy(colors_);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(colors_);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    sample_ = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumSize(160, 60);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    auto caption = [this](const char *text, QWidget *buddy) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(caption("&Font:", familyEdit_), 0, 0);
    grid->addWidget(caption("Font st&yle:", styles_), 0, 1);
    grid->addWidget(caption("&Size:", sizeEdit_), 0, 2);
    grid->addWidget(familyEdit_, 1, 0);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(families_, 2, 0);
    grid->addWidget(styles_, 1, 1, 2, 1);
    grid->addWidget(sizes_, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    // A pick in a list fills its field; typing in a field picks in its list.
    connect(families_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        // While the user types, the field keeps what was typed.
        if (!settingUp_ && !t.isEmpty() && familyEdit_->text().compare(t, Qt::CaseInsensitive) != 0) {
            Busy b(settingUp_);
            familyEdit_->setText(t);
        }
        UpdateSample();
    });
    connect(familyEdit_, &QLineEdit::textEdited, this, &FontDialogWidget::FamilyTyped);
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!settingUp_ && !t.isEmpty()) {
            Busy b(settingUp_);
            sizeEdit_->setText(t);
        }
        UpdateSample();
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontDialogWidget::SizeTyped);
    connect(styles_, &QListWidget::currentRowChanged, this, [this](int) { UpdateSample(); });
    connect(underline_, &QCheckBox::toggled, this, [this](bool) { UpdateSample(); });
    connect(strikeOut_, &QCheckBox::toggled, this, [this](bool) { UpdateSample(); });
    connect(colors_, &QComboBox::currentIndexChanged, this, [this](int) { UpdateSample(); });
    UseClassicLook(this);
}

void FontDialogWidget::SetChoice(const QString &family, int points, bool bold, bool italic, bool underline,
                                 bool strikeout, TColor color) {
    {
        Busy busy(settingUp_);
        familyEdit_->setText(family);
        // A name that stands for another installed family ("Arial" for its metric twin) is
        // offered under that name, so the dialog opens on the name the font was given.
        if (!family.trimmed().isEmpty() && families_->findItems(family, Qt::MatchFixedString).isEmpty()) {
            int at = 0;
            while (at < families_->count() && families_->item(at)->text().compare(family, Qt::CaseInsensitive) < 0) ++at;
            families_->insertItem(at, family);
        }
        SelectText(families_, family);
        for (int i = 0; i < static_cast<int>(Styles.size()); ++i)
            if (Styles[static_cast<std::size_t>(i)] == std::pair<bool, bool>{italic, bold}) styles_->setCurrentRow(i);
        sizeEdit_->setText(points > 0 ? QString::number(points) : QString());
        SelectText(sizes_, sizeEdit_->text());
        underline_->setChecked(underline);
        strikeOut_->setChecked(strikeout);
        // A colour that is not among the sixteen (a system colour, a mixed one) is offered
        // under its own name, so that accepting keeps it.
        int at = colors_->findData(color.Value);
        if (at < 0) {
            for (int i = colors_->count() - 1; i >= static_cast<int>(std::size(Colors)); --i) colors_->removeItem(i);
            colors_->addItem(Swatch(color), ColorToString(color), color.Value);
            at = colors_->count() - 1;
        }
        colors_->setCurrentIndex(at);
    }
    UpdateSample();
}

void FontDialogWidget::FamilyTyped(const QString &text) {
    if (settingUp_) return;
    // The first family that begins with what has been typed (none for an empty field).
    Busy busy(settingUp_);
    const QString typed = text.trimmed();
    // An empty prefix would match every row and pick the first family, so an empty field uses the
    // whole-text match, which finds nothing.
    if (typed.isEmpty()) SelectText(families_, QString());
    else SelectText(families_, typed, Qt::MatchStartsWith);
    UpdateSample();
}

void FontDialogWidget::SizeTyped(const QString &text) {
    if (settingUp_) return;
    Busy busy(settingUp_);
    // The whole text must match here, so typing "1" does not jump to 10 the way a family prefix
    // would.
    SelectText(sizes_, text);
    UpdateSample();
}

QString FontDialogWidget::Family() const {
    // A selected row wins over the field: after typing "ari" the result is the matched "Arial",
    // not the fragment. The typed text counts only when no row is selected.
    if (QListWidgetItem *item = families_->currentItem(); item && item->isSelected()) return item->text();
    return familyEdit_->text().trimmed();
}

// Zero stands for no usable size: an empty field, "0" and "1001" give it, while "12" gives 12.
int FontDialogWidget::Points() const {
    bool ok = false;
    const int p = sizeEdit_->text().toInt(&ok);
    return ok && p >= 1 && p <= MaxPoints ? p : 0;
}

bool FontDialogWidget::Italic() const {
    const int row = styles_->currentRow();
    // With no current row the index is -1, and the style counts as not italic; Bold() does the
    // same.
    return row >= 0 && Styles[static_cast<std::size_t>(row)].first;
}

bool FontDialogWidget::Bold() const {
    const int row = styles_->currentRow();
    return row >= 0 && Styles[static_cast<std::size_t>(row)].second;
}

bool FontDialogWidget::Underline() const { return underline_->isChecked(); }
bool FontDialogWidget::StrikeOut() const { return strikeOut_->isChecked(); }
TColor FontDialogWidget::Color() const { return TColor(colors_->currentData().toInt()); }

void FontDialogWidget::UpdateSample() {
    // FamilyTyped and SizeTyped call this while their own Busy is in scope, so one level has to
    // pass; testing for any nonzero value would leave the sample stale as the user types.
    if (settingUp_ > 1) return;
    ok_->setEnabled(Points() > 0 && !Family().isEmpty());
    QFont f(Family());
    // QFont refuses a size of 0 or less, so without a valid size the sample keeps the default one.
    if (Points() > 0) f.setPointSize(Points());
    f.setBold(Bold());
    f.setItalic(Italic());
    f.setUnderline(Underline());
    f.setStrikeOut(StrikeOut());
    sample_->setFont(f);
    SetTextColor(sample_, Color());
}

} // namespace vcl::qt
