#include "vcl/controls.h"

#include "vcl/qt/accessible.h"
#include "vcl/qt/drag.h"
#include "vcl/qt/style.h"
#include "vcl/qt/surface.h"
#include "vcl/qt/widgets.h"
#include "vcl/system/window_presenter.h"

#include <QApplication>
#include <QCursor>
#include <QExposeEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace vcl {

namespace {

int ClampCoord(int v) { return std::clamp(v, -32768, 32767); }
int ClampSize(int v) { return std::clamp(v, 0, 32767); }

} // namespace

Qt::CursorShape qt::ToQtCursor(TCursor c) {
    switch (c) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSize: return Qt::SizeAllCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: case crSQLWait: return Qt::WaitCursor;
    case crDrag: case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop: case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crNone: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
    }
}

namespace {

// Grows whenever a widget moves, changes size or parent or screen, or a screen changes its
// size: what part of a control can be shown follows from those alone, so a control works
// that part out again only when this has grown since it last did.
std::uint64_t GeometryGeneration = 1;

// Watches every window of the program. The window system shows a window's own copy again when
// part of it is uncovered, without a paint. Our controls that draw in Paint are repainted
// instead, as the old system did, so an uncovered credits panel draws its next frame there.
// And every change of a widget's place or size is counted in GeometryGeneration.
class WindowWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::ScreenChangeInternal: ++GeometryGeneration; return false;
        case QEvent::Expose: break;
        default: return false;
        }
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isExposed()) return false;
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent *>(event)->region();
        QT_WARNING_POP
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != window) continue;
            for (auto *w : top->findChildren<qt::ControlWidget *>()) {
                if (!w->custom || !w->isVisible()) continue;
                const QRect at(w->mapTo(top, QPoint(0, 0)), w->size());
                if (exposed.isEmpty() || exposed.intersects(at)) w->custom->Invalidate();
            }
        }
        return false;
    }
    void WatchScreen(QScreen *screen) {
        connect(screen, &QScreen::virtualGeometryChanged, this, [] { ++GeometryGeneration; });
    }
};

void WatchWindows() {
    static QPointer<WindowWatch> watch;
    if (watch || !qApp) return;
    watch = new WindowWatch(qApp);
    qApp->installEventFilter(watch);
    for (QScreen *screen : QGuiApplication::screens()) watch->WatchScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, watch, [w = watch.data()](QScreen *screen) {
        ++GeometryGeneration;
        w->WatchScreen(screen);
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, watch, [] { ++GeometryGeneration; });
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, watch, [] { ++GeometryGeneration; });
}

} // namespace

// TControl -------------------------------------------------------------------------------

TControl::TControl(TComponent *owner, QWidget *widget)
    : TComponent(owner), widgetGuard_(widget), widget_(widget), font_(std::make_unique<TFont>()) {
    RegisterGraphicsTypes();
    font_->OnChange = TNotifyEvent([this](TObject *) { OwnFontChanged(); });
    qt::InstallAccessibleBridge();
    if (auto *cw = qobject_cast<qt::ControlWidget *>(widget)) cw->control = this;
    if (widget) {
        widget->installEventFilter(new qt::ControlEventFilter(this, widget));
        widget->hide();
    }
}

TControl::~TControl() {
    SetComponentStateFlag(csDestroying, true);
    // From here on the platform's questions about the widget get the widget's own answers.
    if (auto *cw = qobject_cast<qt::ControlWidget *>(Widget())) cw->control = nullptr;
    // The controls this one labels lose the name it lent them.
    for (const QPointer<TControl> &t : accessibleLabelFor_) {
        if (!t) continue;
        auto &labels = t->accessibleLabels_;
        labels.erase(std::remove(labels.begin(), labels.end(), this), labels.end());
        t->ReportAccessibleChange();
    }
    DestroyComponents();
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
    delete Widget();
    widget_ = nullptr;
}

QWidget *TControl::Widget() const { return widgetGuard_ ? widget_ : nullptr; }

void TControl::TakeMouseOf(QWidget *inner) {
    if (!inner || inner == Widget()) return;
    for (auto *f : inner->findChildren<qt::ControlEventFilter *>(QString(), Qt::FindDirectChildrenOnly))
        if (f->Control() == this) return; // taken already
    inner->installEventFilter(new qt::ControlEventFilter(this, inner));
}

void TControl::SetParentComponent(TComponent *parent) {
    if (auto *w = qobject_cast<TWinControl *>(parent)) SetParent(w);
}

TComponent *TControl::GetParentComponent() const { return parent_; }

void TControl::SetParent(TWinControl *parent) {
    if (parent == parent_ || parent == this) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (QWidget *w = Widget()) {
        w->setParent(parent_ ? parent_->ClientWidget() : nullptr);
        UpdateWidgetGeometry();
        w->setVisible(visible_ && parent_);
    }
    if (parent_) {
        parent_->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        ParentShowHintChanged();
        if (auto *wc = dynamic_cast<TWinControl *>(this)) wc->ParentCtl3DChanged();
        if (align_ != alNone) parent_->AlignControls();
    }
}

void TControl::SetParentWidget(QWidget *host) {
    SetParent(nullptr);
    QWidget *w = Widget();
    if (!w) return;
    w->setParent(host);
    UpdateWidgetGeometry();
    w->setVisible(visible_ && host);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left = ClampCoord(left);
    top = ClampCoord(top);
    width = ClampSize(width);
    height = ClampSize(height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    UpdateWidgetGeometry();
    BoundsChanged();
}

void TControl::UpdateWidgetGeometry() {
    QWidget *w = Widget();
    if (!w) return;
    // Qt's styles paint a standard control's face through a picture of the whole face. A face
    // larger than this is cut to it, so that a control stored at the largest size costs a
    // big screen's worth while painted, not gigabytes; nothing beyond it could be seen on a
    // screen anyway. Our own controls keep their full size: they make only what is shown.
    constexpr int kLargestFace = 4096;
    const bool ours = qobject_cast<qt::ControlWidget *>(w) != nullptr;
    w->setGeometry(left_, top_, ours ? width_ : std::min(width_, kLargestFace),
                   ours ? height_ : std::min(height_, kLargestFace));
}

void TControl::SetAlign(TAlign a) {
    if (!AcceptEnum(this, "Align", a)) return;
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    QWidget *w = Widget();
    if (w && (parent_ || w->parentWidget())) w->setVisible(v);
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (QWidget *w = Widget()) w->setEnabled(e);
}

void TControl::SetCaption(const QString &c) {
    const QString cut = CutToShortString(c);
    if (cut == caption_) return;
    caption_ = cut;
    TextChanged();
    AccessibleChanged();
}

void TControl::SetHint(const QString &h) {
    hint_ = h;
    if (QWidget *w = Widget()) w->setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SetShowHint(bool s) {
    parentShowHint_ = false;
    if (s == showHint_) return;
    showHint_ = s;
    ShowHintChanged();
}

void TControl::ShowHintChanged() { SetHint(hint_); }

void TControl::SetParentShowHint(bool p) {
    if (p == parentShowHint_) return;
    parentShowHint_ = p;
    ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (!parentShowHint_ || !parent_ || parent_->ShowHint() == showHint_) return;
    showHint_ = parent_->ShowHint();
    ShowHintChanged();
}

void TControl::SetCursor(TCursor c) {
    if (!AcceptEnum(this, "Cursor", c)) return;
    cursor_ = c;
    if (QWidget *w = Widget()) w->setCursor(qt::ToQtCursor(c));
}

void TControl::SetFont(TFont *f) {
    if (f) font_->Assign(*f);
}

void TControl::OwnFontChanged() {
    if (!takingParentFont_) parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged() {
    if (QWidget *w = Widget()) w->setFont(font_->QtFont());
}

void TControl::SetParentFont(bool p) {
    if (p == parentFont_) return;
    parentFont_ = p;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    takingParentFont_ = true;
    font_->Assign(*parent_->Font());
    takingParentFont_ = false;
    FontChanged();
}

void TControl::SetColor(TColor c) {
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ColorChanged();
}

void TControl::SetParentColor(bool p) {
    if (p == parentColor_) return;
    parentColor_ = p;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    if (parent_->Color() == color_) return;
    color_ = parent_->Color();
    ColorChanged();
}

void TControl::ChangeScale(int m, int d) {
    if (d == 0 || m == d) return;
    SetBounds(MulDiv(left_, m, d), MulDiv(top_, m, d), MulDiv(width_, m, d), MulDiv(height_, m, d));
    if (!parentFont_ && font_->Height() != 0) font_->SetHeight(MulDiv(font_->Height(), m, d));
}

void TControl::Invalidate() {
    if (QWidget *w = Widget()) w->update();
}

void TControl::Repaint() {
    Invalidate();
    if (QWidget *w = Widget()) w->repaint();
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControl::Click() {
    if (OnClick) OnClick(this);
}
void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}
void TControl::DragOver(TObject *source, int x, int y, TDragState state, bool &accept) {
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}
void TControl::DragDrop(TObject *source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}
void TControl::DoEndDrag(TObject *target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}
void TControl::BeginDrag(bool immediate) { qt::DragTracker::Begin(this, immediate); }
void TControl::EndDrag(bool drop) {
    if (Dragging()) qt::DragTracker::End(drop);
}
bool TControl::Dragging() const { return qt::DragTracker::Source() == this; }

QString StripAccelChars(const QString &caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

QString TControl::AccessibleName() const {
    if (!accessibleName_.isEmpty()) return accessibleName_;
    QStringList parts;
    for (const QPointer<TControl> &l : accessibleLabels_) {
        if (!l) continue;
        const QString t = l->AccessibleLabelText().simplified();
        if (!t.isEmpty()) parts << t;
    }
    if (!parts.isEmpty()) return parts.join(QLatin1Char(' '));
    return AccessibleOwnName();
}

void TControl::SetAccessibleName(const QString &name) {
    if (name == accessibleName_) return;
    accessibleName_ = name;
    AccessibleChanged();
}

void TControl::SetAccessibleLabels(const std::vector<TControl *> &labels) {
    for (const QPointer<TControl> &l : accessibleLabels_) {
        if (!l) continue;
        auto &back = l->accessibleLabelFor_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        l->ReportAccessibleChange();
    }
    accessibleLabels_.clear();
    for (TControl *l : labels) {
        if (!l || l == this) continue;
        accessibleLabels_.emplace_back(l);
        l->accessibleLabelFor_.emplace_back(this);
        l->ReportAccessibleChange();
    }
    ReportAccessibleChange();
}

namespace {
std::vector<TControl *> Alive(const std::vector<QPointer<TControl>> &list) {
    std::vector<TControl *> out;
    for (const QPointer<TControl> &c : list)
        if (c) out.push_back(c.data());
    return out;
}
} // namespace

std::vector<TControl *> TControl::AccessibleLabels() const { return Alive(accessibleLabels_); }
std::vector<TControl *> TControl::AccessibleLabelFor() const { return Alive(accessibleLabelFor_); }

QString TControl::AccessibleLabelText() const { return StripAccelChars(Caption()); }

void TControl::AccessiblePress() { Click(); }

TRect TControl::AccessibleCharacterRect(int) const { return Rect(0, 0, 0, 0); }
int TControl::AccessibleOffsetAt(int, int) const { return -1; }

void TControl::AccessibleChanged() {
    ReportAccessibleChange();
    // The controls this one labels take their names from its text.
    for (const QPointer<TControl> &t : accessibleLabelFor_)
        if (t) t->ReportAccessibleChange();
}

void TControl::ReportAccessibleChange() {
    if (ComponentState() & csDestroying) return;
    qt::ReportAccessibleChange(this);
    AccessibleChangeReported();
}

void TControl::ApplyAccessibleName(const QString &name) {
    if (QWidget *w = Widget(); w && w->accessibleName() != name) w->setAccessibleName(name);
}

QImage TControl::Capture() const {
    QWidget *w = Widget();
    return w ? w->grab().toImage() : QImage();
}

QImage CaptureControl(const TControl &control) { return control.Capture(); }

// TWinControl ----------------------------------------------------------------------------

TWinControl::TWinControl(TComponent *owner, QWidget *widget) : TControl(owner, widget) { qt::ShowCtl3D(widget, ctl3D_); }

TWinControl::~TWinControl() {
    SetComponentStateFlag(csDestroying, true);
    // Owned components first, then whatever else still stands on this control, so no child
    // is left holding a widget that goes with ours.
    DestroyComponents();
    while (!controls_.empty()) delete controls_.back();
}

TControl *TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) throw EListError();
    return controls_[static_cast<std::size_t>(index)];
}

QWidget *TWinControl::ClientWidget() const { return Widget(); }

TRect TWinControl::AlignRect() const {
    const QWidget *client = ClientWidget();
    return client ? Rect(0, 0, client->width(), client->height()) : Rect(0, 0, 0, 0);
}

bool TWinControl::Focused() const {
    if (!Widget()) return false;
    for (QWidget *w : TabWidgets())
        if (w->hasFocus()) return true;
    return Widget()->hasFocus();
}

void TWinControl::SetFocus() {
    if (!Widget()) return;
    // The widget Tab would stop at (a radio group's checked button), else any that takes it.
    QWidget *to = nullptr;
    for (QWidget *w : TabWidgets()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            to = w;
            break;
        }
        if (!to && w->focusPolicy() != Qt::NoFocus) to = w;
    }
    (to ? to : Widget())->setFocus(Qt::OtherFocusReason);
}

void TWinControl::InsertControl(TControl *c) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) controls_.push_back(c);
    if (auto *w = qobject_cast<TWinControl *>(c)) {
        if (std::find(tabList_.begin(), tabList_.end(), w) == tabList_.end()) tabList_.push_back(w);
        // A control placed from code goes to its stored place at once; one being read waits
        // for the form's end.
        if (!(w->ComponentState() & csLoading) && w->tabOrder_ >= 0) w->SetTabOrder(w->tabOrder_);
        else TabChainChanged();
    }
}

void TWinControl::RemoveControl(TControl *c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    // By address: a control on its way out is no longer a windowed control to qobject_cast.
    const auto placed = std::find_if(tabList_.begin(), tabList_.end(), [c](const TWinControl *w) { return w == c; });
    if (placed != tabList_.end()) {
        TWinControl *w = *placed;
        tabList_.erase(placed);
        if (!(w->ComponentState() & (csLoading | csDestroying))) w->tabOrder_ = -1; // placed elsewhere, it goes last
    }
    if (ComponentState() & csDestroying) return;
    if (c->Align() != alNone) AlignControls();
    TabChainChanged();
}

bool TWinControl::DialogKey(int, bool) { return false; }

// Tab order ----------------------------------------------------------------------------------

int TWinControl::TabOrder() const {
    TWinControl *p = Parent();
    if (!p || (ComponentState() & csLoading)) return tabOrder_;
    const auto it = std::find(p->tabList_.begin(), p->tabList_.end(), this);
    return it == p->tabList_.end() ? -1 : static_cast<int>(it - p->tabList_.begin());
}

void TWinControl::SetTabOrder(int t) {
    TWinControl *p = Parent();
    if (!p || (ComponentState() & csLoading)) {
        tabOrder_ = t; // put into force when placed, or once the form has been read
        return;
    }
    auto &list = p->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const int n = static_cast<int>(list.size());
    const int at = t < 0 || t > n ? n : t;
    list.insert(list.begin() + at, this);
    tabOrder_ = at;
    p->TabChainChanged();
}

void TWinControl::SetTabStop(bool t) {
    if (t == tabStop_ && naturalFocus_ >= 0) return;
    tabStop_ = t;
    ApplyFocusPolicy();
    TabChainChanged();
}

void TWinControl::ClickBindingChanged() {
    ApplyFocusPolicy();
    TabChainChanged();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The stored places of the controls read onto this one. Each control with a place takes
    // it (the next free one when two ask for the same); the others, which store none (a
    // control that publishes no TabOrder, or one read from an older description), fill the
    // places left free in the order they were read. So a control keeps its place in the
    // list whether or not it writes one, and writing, reading and writing again gives the
    // same places.
    const std::size_t n = tabList_.size();
    std::vector<TWinControl *> placed(n, nullptr);
    std::vector<TWinControl *> asking;
    for (TWinControl *c : tabList_)
        if (c->tabOrder_ >= 0) asking.push_back(c);
    std::stable_sort(asking.begin(), asking.end(),
                     [](const TWinControl *a, const TWinControl *b) { return a->tabOrder_ < b->tabOrder_; });
    for (TWinControl *c : asking) {
        std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(c->tabOrder_), n - 1);
        while (at < n && placed[at]) ++at;
        if (at == n)
            for (at = 0; placed[at];) ++at; // beyond the last: the first free place
        placed[at] = c;
    }
    std::size_t free = 0;
    for (TWinControl *c : tabList_) {
        if (c->tabOrder_ >= 0) continue;
        while (placed[free]) ++free;
        placed[free] = c;
    }
    tabList_ = std::move(placed);
    TabChainChanged();
}

namespace {
// The widget that takes the focus for `w`: the end of its chain of focus proxies.
QWidget *FocusTarget(QWidget *w) {
    for (int guard = 0; w && w->focusProxy() && guard < 16; ++guard) w = w->focusProxy();
    return w;
}
} // namespace

std::vector<QWidget *> TWinControl::TabWidgets() const {
    if (QWidget *w = FocusTarget(Widget())) return {w};
    return {};
}

int TWinControl::NaturalFocusPolicy(QWidget *target) {
    if (naturalFocus_ < 0 && target) naturalFocus_ = target->focusPolicy();
    return naturalFocus_ < 0 ? Qt::NoFocus : naturalFocus_;
}

void TWinControl::ApplyFocusPolicy() {
    const std::vector<QWidget *> targets = TabWidgets();
    if (targets.empty()) return;
    const int natural = NaturalFocusPolicy(targets.front());
    int policy = natural & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus;
    // Tab and click, whatever the platform's rule for which kinds of widget Tab visits.
    if (TakesTab()) policy = natural | Qt::StrongFocus;
    for (QWidget *w : targets) w->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
}

void TWinControl::CollectTabWidgets(std::vector<QWidget *> &out) {
    for (QWidget *w : TabWidgets()) out.push_back(w);
    for (TWinControl *c : tabList_) c->CollectTabWidgets(out);
}

void TWinControl::TabChainChanged() {
    TWinControl *top = this;
    while (top->Parent()) top = top->Parent();
    for (const TWinControl *c = this; c; c = c->Parent())
        if (c->ComponentState() & (csLoading | csDestroying)) return;
    std::vector<QWidget *> chain;
    top->CollectTabWidgets(chain);
    // Qt's chain runs through every widget of the window; ours are put in line one after
    // the other, so Tab walks them in tab order (it passes over those that take no Tab).
    QWidget *prev = nullptr;
    for (QWidget *w : chain) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

QWidget *TWinControl::FirstTabStop() {
    std::vector<QWidget *> chain;
    CollectTabWidgets(chain);
    for (QWidget *w : chain)
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(w->window())) return w;
    return nullptr;
}

void TWinControl::AlignControls() {
    if (aligning_) return;
    QWidget *client = ClientWidget();
    if (!client) return;
    aligning_ = true;
    const TRect area = AlignRect();
    int l = area.Left, t = area.Top, r = area.Right, b = area.Bottom;
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl *c : controls_) {
            if (c->Align() != pass || !c->Visible()) continue;
            switch (pass) {
            case alTop: c->SetBounds(l, t, r - l, c->Height()); t += c->Height(); break;
            case alBottom: c->SetBounds(l, b - c->Height(), r - l, c->Height()); b -= c->Height(); break;
            case alLeft: c->SetBounds(l, t, c->Width(), b - t); l += c->Width(); break;
            case alRight: c->SetBounds(r - c->Width(), t, c->Width(), b - t); r -= c->Width(); break;
            case alClient: c->SetBounds(l, t, r - l, b - t); break;
            default: break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::ChangeScale(int m, int d) {
    TControl::ChangeScale(m, d);
    // Copied: a control scaled may place or remove others (a notebook its pages).
    const std::vector<TControl *> children = controls_;
    for (TControl *c : children) c->ChangeScale(m, d);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl *c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl *c : controls_) c->ParentColorChanged();
}

void TWinControl::ShowHintChanged() {
    TControl::ShowHintChanged();
    for (TControl *c : controls_) c->ParentShowHintChanged();
}

void TWinControl::SetCtl3D(bool c) {
    parentCtl3D_ = false;
    if (c == ctl3D_) return;
    ctl3D_ = c;
    Ctl3DChanged();
}

void TWinControl::SetParentCtl3D(bool p) {
    if (p == parentCtl3D_) return;
    parentCtl3D_ = p;
    ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged() {
    if (!parentCtl3D_ || !Parent() || Parent()->Ctl3D() == ctl3D_) return;
    ctl3D_ = Parent()->Ctl3D();
    Ctl3DChanged();
}

void TWinControl::Ctl3DChanged() {
    qt::ShowCtl3D(Widget(), ctl3D_);
    for (TControl *c : controls_)
        if (auto *wc = dynamic_cast<TWinControl *>(c)) wc->ParentCtl3DChanged();
}

// TCustomControl -------------------------------------------------------------------------

QRect TCustomControl::BufferRect() {
    const QSize size(Width(), Height());
    const QWidget *w = Widget();
    if (!w || !w->parentWidget()) return QRect(QPoint(0, 0), size); // on no surface: the whole control, for captures
    // Worked out again only when a widget's geometry or a screen has changed since.
    if (bufferRectAt_ != GeometryGeneration || bufferRectFor_ != w->parentWidget() ||
        bufferRectSize_ != TPoint{size.width(), size.height()}) {
        const QRect r = qt::ShowableRect(w, size);
        bufferRect_ = Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        bufferRectSize_ = TPoint{size.width(), size.height()};
        bufferRectFor_ = w->parentWidget();
        bufferRectAt_ = GeometryGeneration;
    }
    return QRect(bufferRect_.Left, bufferRect_.Top, bufferRect_.Right - bufferRect_.Left,
                 bufferRect_.Bottom - bufferRect_.Top);
}

TCustomControl::TCustomControl(TComponent *owner) : TWinControl(owner, qt::ControlWidget::ForControl()) {
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) {
        w->custom = this;
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        WatchWindows();
    }
    canvas_.OnDrawn = [this] {
        if (inPaintEvent_ || showPending_) return;
        QWidget *w = Widget();
        if (!w || !w->isVisible()) return; // nothing on screen to bring up to date
        showPending_ = true;
        if (screen_) static_cast<qt::ControlWidget *>(w)->ShowFrameAtTickEnd();
        else w->update();
    };
}

TCustomControl::~TCustomControl() {
    canvas_.OnDrawn = nullptr;
    canvas_.Unbind();
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) w->custom = nullptr;
}

void TCustomControl::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (!buffer_) return;
    if (inPaintEvent_) {
        EnsureBuffer(); // the running Paint goes on drawing at the new size
        return;
    }
    if (buffer_->Rect() == BufferRect()) return;
    // The next drawing, paint or capture makes the buffer at the size then in force.
    canvas_.Unbind();
    buffer_.reset();
}

TCanvas &TCustomControl::Canvas() {
    EnsureBuffer();
    // A buffer the display reads from may be written once it has read the last frame (it
    // has, long since, by the next one).
    if (buffer_ && buffer_->shared) qt::WindowPresenter::Settle();
    return canvas_;
}

qreal TCustomControl::PixelRatio() const {
    const QWidget *w = Widget();
    return DrawingRatio(w && w->parentWidget() ? w->devicePixelRatio() : hostRatio_);
}

void TCustomControl::SetPixelRatio(qreal ratio) {
    ratio = DrawingRatio(ratio);
    if (ratio == hostRatio_) return;
    hostRatio_ = ratio;
    // The next drawing, paint or capture makes the buffer at the new ratio.
    if (!inPaintEvent_ && buffer_ && buffer_->image.devicePixelRatio() != PixelRatio()) {
        canvas_.Unbind();
        buffer_.reset();
    }
}

void TCustomControl::EnsureBuffer() {
    const QRect want = BufferRect();
    const qreal ratio = PixelRatio();
    // On a window of its own the buffer lies in memory shared with the display, which then
    // shows each frame without a copy.
    if (!buffer_ || buffer_->Rect() != want || (screen_ && !buffer_->shared) ||
        (!buffer_->image.isNull() && buffer_->image.devicePixelRatio() != ratio)) {
        canvas_.Unbind();
        std::unique_ptr<qt::Surface> old = std::move(buffer_);
        qt::MakeImage shared;
        if (screen_) shared = [this](QSize size, QImage::Format format) { return screen_->SharedImage(size, format); };
        buffer_ = qt::MakeSurface(want, QImage::Format_RGB32, QColor::fromRgb(ColorToRgb(Color())),
                                  old && old->Rect() == want ? old.get() : nullptr, shared, ratio);
    }
    if (!canvas_.IsBound()) buffer_->Bind(canvas_, Width(), Height());
}

const QImage *TCustomControl::FrameToShow() {
    EnsureBuffer();
    if (!showPending_ || invalidatePending_) {
        // The platform asked for this repaint: it draws a frame.
        inPaintEvent_ = true;
        qt::Guard([this] { Paint(); });
        inPaintEvent_ = false;
    }
    showPending_ = false;
    invalidatePending_ = false;
    canvas_.Unbind();
    if (!buffer_ || buffer_->image.isNull()) return nullptr;
    return &buffer_->Finish();
}

void TCustomControl::PaintEvent(QPainter &p) {
    if (const QImage *frame = FrameToShow()) p.drawImage(buffer_->origin, *frame);
    ++shown_;
}

void TCustomControl::SetOwnScreen(bool own) {
    wantsScreen_ = own;
    if (own) Shown();
    else LeaveOwnScreen();
}

void TCustomControl::LeaveOwnScreen() {
    if (!screen_) return;
    screen_.reset();
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) {
        w->ownsScreen = false;
        w->setAttribute(Qt::WA_PaintOnScreen, false);
        showPending_ = true; // what the buffer holds is shown again, the usual way
        w->update();
    }
}

void TCustomControl::Shown() {
    if (!wantsScreen_ || screen_) return;
    auto *w = static_cast<qt::ControlWidget *>(Widget());
    // A window of its own only inside a window: a control without a parent widget would
    // become a window itself; and not in a graphics scene, which draws its widgets itself.
    if (!w || !w->isVisible() || !w->parentWidget() || w->window()->graphicsProxyWidget()) return;
    screen_ = qt::WindowPresenter::For(w);
    w->ownsScreen = screen_ != nullptr;
}

void TCustomControl::ScreenPaintEvent(bool flush) {
    if (!screen_) return;
    const QImage *frame = FrameToShow();
    if (frame && !screen_->Show(*frame, buffer_->origin)) {
        // The display would not take the image: shown as every control is from now on.
        LeaveOwnScreen();
        return;
    }
    if (flush) qt::WindowPresenter::Flush();
    ++shown_;
}

void TCustomControl::Invalidate() {
    invalidatePending_ = true;
    if (screen_ && Widget()) static_cast<qt::ControlWidget *>(Widget())->ShowFrameLater();
    else TWinControl::Invalidate();
}

const QImage &TCustomControl::ShownFrame() {
    EnsureBuffer();
    canvas_.Unbind(); // its pixels complete, and no painter left open on them
    return buffer_->Finish();
}

QImage TCustomControl::Capture() const { return const_cast<TCustomControl *>(this)->ShownFrame().copy(); }

// TGraphicControl ------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent *owner) : TControl(owner, qt::ControlWidget::ForControl()) {
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) w->graphic = this;
    canvas_.OnDrawn = [this] {
        if (!inPaintEvent_ && Widget()) Widget()->update();
    };
}

TGraphicControl::~TGraphicControl() {
    canvas_.OnDrawn = nullptr;
    canvas_.Unbind();
    layer_.reset();
    if (auto *w = static_cast<qt::ControlWidget *>(Widget())) w->graphic = nullptr;
}

TRect TGraphicControl::LayerRect() const {
    if (!layer_) return Rect(0, 0, 0, 0);
    const QRect r = layer_->Rect();
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void TGraphicControl::BindLayer() {
    const QRect want = qt::ShowableRect(Widget(), QSize(Width(), Height()));
    if (!layer_ || !layer_->Rect().contains(want)) {
        // Made for what can be shown now, keeping what the part shown before held.
        canvas_.Unbind();
        layer_ = qt::MakeSurface(want, QImage::Format_ARGB32_Premultiplied, Qt::transparent, layer_.get());
    }
    layer_->Bind(canvas_, Width(), Height());
}

void TGraphicControl::DropLayer() {
    if (!layer_) return;
    if (!inPaintEvent_) canvas_.Unbind();
    layer_.reset();
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    // Inside a paint the new bounds hold at once for the control (a Paint that sets the
    // width and then the height sees both); the widget follows once the paint has returned.
    const TRect before = BoundsRect();
    TControl::SetBounds(left, top, width, height);
    // What was drawn outside a paint belonged to the old place on the screen.
    if (!inPaintEvent_ && !(BoundsRect() == before)) DropLayer();
}

void TGraphicControl::UpdateWidgetGeometry() {
    if (inPaintEvent_) {
        geometryPending_ = true;
        return;
    }
    TControl::UpdateWidgetGeometry();
}

TCanvas &TGraphicControl::Canvas() {
    if (!inPaintEvent_ && !canvas_.IsBound()) BindLayer();
    return canvas_;
}

void TGraphicControl::PaintEvent(QPainter &p) {
    canvas_.Unbind();
    if (layer_ && !layer_->image.isNull()) p.drawImage(layer_->origin, layer_->Finish());
    canvas_.BindPainter(&p, Width(), Height());
    const TRect before = BoundsRect();
    inPaintEvent_ = true;
    qt::Guard([this] { Paint(); });
    inPaintEvent_ = false;
    ++paints_;
    canvas_.Unbind();
    if (!(BoundsRect() == before)) DropLayer(); // the paint gave the control a new size
    if (geometryPending_) {
        geometryPending_ = false;
        // The widget takes the new size once this paint has returned.
        if (QWidget *w = Widget()) QMetaObject::invokeMethod(w, [this] { UpdateWidgetGeometry(); }, Qt::QueuedConnection);
    }
}

void TGraphicControl::PaintTo(QImage &target) {
    QPainter p(&target);
    PaintEvent(p);
}

void TGraphicControl::Invalidate() {
    // The parent's background is drawn again beneath a control that lets it show through.
    if (!Opaque()) DropLayer();
    TControl::Invalidate();
    // The window system paints nothing of an empty area, so a control that sizes itself in
    // Paint could never grow again once it has shrunk to nothing. Such a control is painted
    // on nothing instead, once the current event is done.
    QWidget *w = Widget();
    if (!w || emptyPaintQueued_ || !Visible() || !w->parentWidget() || (Width() > 0 && Height() > 0)) return;
    emptyPaintQueued_ = true;
    QMetaObject::invokeMethod(
        w,
        [this] {
            emptyPaintQueued_ = false;
            if (Width() > 0 && Height() > 0) return; // it has an area again: a real paint comes
            QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&nothing);
            PaintEvent(p);
        },
        Qt::QueuedConnection);
}

QImage TGraphicControl::Capture() const {
    QWidget *w = Widget();
    if (!w) return {};
    if (QWidget *pw = w->parentWidget()) return pw->grab(w->geometry()).toImage();
    return w->grab().toImage();
}

} // namespace vcl
