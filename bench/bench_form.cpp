// Loading the demo's main form from its stored description to its first frame, beside a
// bare Qt window with the same widgets made in code, shown and first painted.
//
// Form1: construct TForm1, read the description, show it, run the event loop until the
// credits panel has shown a frame, delete the form. Bare: a QWidget with a tab widget, four
// group boxes and the same number of labels, spin boxes, radio groups, text edits, check
// box, button, combo box and frames, and a plain widget standing in for the panel whose
// paint event fills a QImage and draws it; run until that widget has painted, delete.
#include "bench_form.h"
#include "bench_common.h"

#include "Unit1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

namespace {

// Counts calls of processEvents, not time. A window that never paints therefore ends its benchmark
// with an error instead of hanging the run.
constexpr int kMaxRounds = 100000;

// Delivers the deletions queued by deleteLater, for every receiver. Asking for that event type by
// name lets each iteration bear the cost of its own teardown instead of leaving objects to the
// next one.
void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The stand-in for the credits panel: each paint fills an image of its size and shows it.
class PanelStandIn : public QWidget {
public:
    using QWidget::QWidget;
    // Raised at the end of each paint. The benchmark polls it through the pointer that
    // MakeBareWindow hands out.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override {
        // The image is allocated at the first paint and again only after a resize. A new QImage
        // has undefined pixels, so the fill has to follow before it is drawn.
        if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(QColor(Qt::red));
        // The temporary painter ends with this statement, so it is no longer active on the widget
        // when the paint event returns.
        QPainter(this).drawImage(0, 0, image_);
        ++paints;
    }

private:
    QImage image_;
};

QFont Arial(int pixels, bool bold) {
    QFont f(QStringLiteral("Arial"));
    // Pixels rather than points, so the text keeps its size against the fixed pixel geometry
    // whatever the screen's resolution.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The parent owns the new widget and deletes it with itself, so callers may drop the returned
// pointer. With a null parent nothing would free it.
template <class W> W *At(QWidget *parent, int x, int y, int w, int h) {
    auto *widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel *Label(QWidget *parent, const char *text, int x, int y, int w, int h) {
    auto *l = At<QLabel>(parent, x, y, w, h);
    l->setText(QString::fromLatin1(text));
    return l;
}

QSpinBox *Spin(QWidget *parent, int x, int y, int w, int min, int max, int value) {
    auto *s = At<QSpinBox>(parent, x, y, w, 26);
    // The range goes first because setValue clamps to the range in force, which is 0 to 99 in a
    // new spin box.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

// Lays the items out in equal rows inside a titled box, each button's id being its index. A value
// of checked outside the list leaves every button off.
void RadioGroup(QWidget *parent, const char *title, const QStringList &items, int checked, QRect r) {
    auto *box = At<QGroupBox>(parent, r.x(), r.y(), r.width(), r.height());
    box->setTitle(QString::fromLatin1(title));
    auto *group = new QButtonGroup(box);
    // Twenty pixels are kept back for the title and border. A height of 161 with seven items gives
    // 141 / 7 = 20 a row, so the last row starts at 138 and ends at 158. The list must not be
    // empty, since its size is the divisor.
    const int rowHeight = (r.height() - 20) / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto *b = At<QRadioButton>(box, 8, 18 + i * rowHeight, r.width() - 16, rowHeight);
        b->setText(items[i]);
        b->setChecked(i == checked);
        group->addButton(b, i);
    }
}

QGroupBox *Group(QWidget *parent, const char *title, QRect r) {
    auto *g = At<QGroupBox>(parent, r.x(), r.y(), r.width(), r.height());
    g->setTitle(QString::fromLatin1(title));
    // Child widgets inherit this font unless they set their own, so the labels, spin boxes and
    // radio buttons placed in the group need no font call.
    g->setFont(Arial(13, true));
    return g;
}

QFrame *ColourPanel(QWidget *parent, int x, int y, QColor c) {
    auto *f = At<QFrame>(parent, x, y, 77, 21);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not fill its own background by default; without this the parent would
    // show through and the palette colour below would not appear.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, c);
    f->setPalette(pal);
    return f;
}

QString Lines(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }

} // namespace

// The bare window, geometry as the stored form's.
std::unique_ptr<QWidget> MakeBareWindow(int **paints) {
    // The unique_ptr holds only the window. Everything made below hangs from it through Qt parents
    // and goes when it is destroyed.
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Form1"));
    window->resize(637, 442);
    Label(window.get(), "Zel Credits", -4, 4, 32, 357)->setFont(Arial(27, true));
    Label(window.get(), "Zel Credits", 612, 96, 32, 357)->setFont(Arial(27, true));

    auto *tabs = At<QTabWidget>(window.get(), 28, 0, 581, 441);
    tabs->setFont(Arial(16, true));
    // Made without a parent because addTab on the next line gives the page to the tab widget,
    // which then owns it.
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("&Demo Area"));

    QGroupBox *demo = Group(page, "Demo Area:", {8, 0, 553, 225});
    // The caller receives the address of this widget's counter, so that pointer is valid only
    // while the window lives.
    auto *panel = At<PanelStandIn>(demo, 2, 21, 549, 202);
    *paints = &panel->paints;

    QGroupBox *shapes = Group(page, "Shapes", {0, 228, 205, 181});
    Label(shapes, "Number of:", 128, 16, 70, 16);
    Spin(shapes, 128, 36, 41, 0, 5, 5);
    RadioGroup(shapes, "Style",
               {QStringLiteral("Ellipse"), QStringLiteral("Pie"), QStringLiteral("Polygon"), QStringLiteral("Random"),
                QStringLiteral("Random Shift"), QStringLiteral("Rectangle"), QStringLiteral("Rounded Rect.")},
               4, {4, 16, 117, 161});
    auto *note = At<QPlainTextEdit>(shapes, 128, 76, 65, 69);
    note->setPlainText(QStringLiteral("Time \nBetween \nRandom \nShifts:\n"));
    note->setFrameStyle(QFrame::NoFrame);
    Spin(shapes, 128, 144, 49, 0, 500, 75);

    QGroupBox *credits = Group(page, "Credits", {208, 228, 241, 181});
    Label(credits, "Shrink", 144, 100, 41, 16);
    Label(credits, "To:", 160, 148, 20, 16);
    Label(credits, "From:", 144, 120, 37, 16);
    auto *on = At<QCheckBox>(credits, 8, 108, 41, 17);
    on->setText(QStringLiteral("On"));
    on->setChecked(true);
    auto *memo = At<QPlainTextEdit>(credits, 8, 16, 225, 81);
    memo->setPlainText(Lines(DemoLines()));
    RadioGroup(credits, "Style", {QStringLiteral("Normal"), QStringLiteral("Shrink")}, 0, {56, 104, 85, 65});
    Spin(credits, 184, 116, 45, 1, 40, 30);
    Spin(credits, 184, 144, 45, 1, 40, 8);
    At<QPushButton>(credits, 8, 136, 45, 33)->setText(QStringLiteral("Font"));

    QGroupBox *background = Group(page, "Background", {452, 228, 117, 181});
    Label(background, "Color From:", 8, 16, 75, 16);
    Label(background, "To:", 8, 56, 20, 16);
    Label(background, "Max Grad", 8, 96, 33, 16);
    Label(background, "Bands:", 8, 128, 43, 16);
    Label(background, "Grad", 8, 112, 31, 16);
    ColourPanel(background, 8, 32, Qt::red);
    ColourPanel(background, 8, 72, Qt::black);
    Spin(background, 56, 116, 37, 2, 255, 20);
    auto *styles = At<QComboBox>(background, 4, 152, 109, 24);
    styles->addItems({QStringLiteral("gsDiag1Middle"), QStringLiteral("gsDiag2Middle"), QStringLiteral("gsHorizMiddle"),
                      QStringLiteral("gsRightLeft"), QStringLiteral("gsUpDown"), QStringLiteral("gsUpLeftDownRight"),
                      QStringLiteral("gsUpRightDownLeft"), QStringLiteral("gsVertMiddle")});
    // Index 4, counted from zero, selects gsUpDown.
    styles->setCurrentIndex(4);
    return window;
}

TForm1 *LoadForm1() {
    // A function-local static runs its initialiser once, so the classes are registered on the
    // first call, before any description is read, and not again in later iterations.
    static const bool registered = [] {
        RegisterDemoClasses();
        return true;
    }();
    (void)registered;
    // The unique_ptr frees the form if reading the description throws. On success release hands it
    // to the caller, who must delete it.
    auto form = std::make_unique<TForm1>(nullptr);
    vcl::ReadComponentResource(QStringLiteral("TFORM1"), form.get());
    return form.release();
}

namespace {

void BM_LoadForm1(benchmark::State &state) {
    for (auto _ : state) {
        TForm1 *form = LoadForm1();
        form->Show();
        // ShownCount is tested before each round, so the loop stops at the first frame and runs no
        // rounds at all if Show already produced one.
        for (int i = 0; i < kMaxRounds && form->ZelCredits->ShownCount() == 0; ++i) QCoreApplication::processEvents();
        // The result is saved first because the panel goes with the form. The form is then deleted
        // before the check, so a failed iteration leaves nothing behind either.
        const bool shown = form->ZelCredits->ShownCount() > 0;
        delete form;
        Settle();
        if (!shown) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break.
            state.SkipWithError("the credits panel showed no frame");
            break;
        }
    }
    SetUnits(state, 1);
}

void BM_BareQtWindow(benchmark::State &state) {
    for (auto _ : state) {
        int *paints = nullptr;
        std::unique_ptr<QWidget> window = MakeBareWindow(&paints);
        window->show();
        for (int i = 0; i < kMaxRounds && *paints == 0; ++i) QCoreApplication::processEvents();
        // The counter lives inside the window, so it must be read before reset destroys it.
        const bool painted = *paints > 0;
        window.reset();
        Settle();
        if (!painted) {
            state.SkipWithError("the panel's stand-in was never painted");
            break;
        }
    }
    SetUnits(state, 1);
}

// Both benchmarks take the same settings, so their figures compare directly. Real time counts the
// waits for the window system too, which CPU time would miss.
void Common(benchmark::internal::Benchmark *b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3)->Repetitions(7);
}
BENCHMARK(BM_LoadForm1)->Apply(Common);
BENCHMARK(BM_BareQtWindow)->Apply(Common);

} // namespace

} // namespace bench
