#pragma once
// The credits panel and the shared tick timer that drives every ticking panel.
//
// Every ticking panel of a process registers with one shared timer, PolyTimer, which the
// first panel creates and the last one frees. The credits panel draws one frame per tick:
// a stepped colour gradient, up to five bouncing outline shapes and a block of rising (or
// rising and shrinking) credit lines, all into an off-screen bitmap that is then shown with
// one block copy.

#include "vcl/classes.h"
#include "vcl/export.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelcredit {
Q_NAMESPACE

enum TZelShape : std::uint8_t {
    shEllipse,
    shPie,
    shPolygon,
    shRndRectangle,
    shRectangle,
    shRandom,
    shRandomShift
};
Q_ENUM_NS(TZelShape)

enum TZelCreditStyle : std::uint8_t { csShrink, csNormal };
Q_ENUM_NS(TZelCreditStyle)

enum TZelGradStyle : std::uint8_t {
    gsUpDown,
    gsRightLeft,
    gsUpLeftDownRight,
    gsUpRightDownLeft,
    gsHorizMiddle,
    gsVertMiddle,
    gsDiag1Middle,
    gsDiag2Middle
};
Q_ENUM_NS(TZelGradStyle)

/// One bouncing shape: four points, a direction flag per coordinate (true moves right or
/// down by 3 pixels per frame), its outline colour and the figure drawn. Points are numbered
/// 1..4; the arrays hold point k at index k - 1.
struct TZelShapeRec {
    std::array<std::int16_t, 4> X{};
    std::array<std::int16_t, 4> Y{};
    std::array<bool, 4> XIncreasing{};
    std::array<bool, 4> YIncreasing{};
    vcl::TColor Color;
    TZelShape Kind = shEllipse;
};

class TZelPolyTimerStatus;

/// The shared timer: one system timer and the panels registered with it, in registration
/// order. Not a component; only the ticking panels create and free it.
class TZelPolyTimer {
public:
    TZelPolyTimer(); ///< enabled at 50 ms
    ~TZelPolyTimer(); ///< stops and frees the timer, frees the list (not the panels)
    TZelPolyTimer(const TZelPolyTimer &) = delete;
    TZelPolyTimer &operator=(const TZelPolyTimer &) = delete;

    /// The tick: TimerFired on every registered panel, in registration order. A panel that is
    /// destroyed during the tick is not called (and no other panel is skipped); a panel
    /// created during the tick is first called at the next one.
    void DispatchTick(vcl::TObject *sender);

    vcl::TTimer *Timer = nullptr;
    vcl::TList *Clients = nullptr;

private:
    friend class TZelPolyTimerStatus;
    /// One running dispatch: the index of the next panel to call and the end of the panels
    /// that were registered when the tick began. Dispatches can nest (a handler that runs the
    /// event loop); each one keeps its own cursor, innermost first.
    struct DispatchCursor {
        int Next = 0;
        int End = 0;
        DispatchCursor *Outer = nullptr;
    };
    /// Takes the panel at `index` out of Clients and keeps every running dispatch's cursor on
    /// the panels it has not called yet.
    void RemoveClient(int index);
    int dispatchDepth_ = 0;
    bool freeWhenIdle_ = false;
    DispatchCursor *cursors_ = nullptr;
};

/// The one shared timer; nullptr while no panel is registered.
extern ZELCREDIT_DATA TZelPolyTimer *PolyTimer;

/// A panel that receives the shared timer's ticks and publishes its switch and interval.
/// ZelActive and ZelInterval read and write the one shared timer, so every panel reads the
/// same values and a write on any panel changes them for all.
class TZelPolyTimerStatus : public vcl::TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(bool ZelActive READ ZelActive WRITE SetZelActive)
    Q_CLASSINFO("ZelActive.default", "True")
    Q_PROPERTY(int ZelInterval READ ZelInterval WRITE SetZelInterval)
    Q_CLASSINFO("ZelInterval.default", "50")
    Q_PROPERTY(vcl::TNotifyEvent OnTimerFired READ OnTimerFired WRITE SetOnTimerFired)
public:
    explicit TZelPolyTimerStatus(vcl::TComponent *owner);
    ~TZelPolyTimerStatus() override;

    bool ZelActive() const;
    void SetZelActive(bool value);
    vcl::Word ZelInterval() const;
    /// 0..65535 milliseconds, as the shared timer counts them; anything else is refused
    /// (vcl::Refuse) and changes nothing.
    void SetZelInterval(int value);
    vcl::TNotifyEvent OnTimerFired() const { return onTimerFired_; }
    void SetOnTimerFired(const vcl::TNotifyEvent &e) { onTimerFired_ = e; }

    /// Called once per tick of the shared timer: fires OnTimerFired. A subclass that
    /// overrides it calls this first.
    virtual void TimerFired();
    /// The panel receives ticks now: it is registered and the shared timer runs.
    bool Ticking() const;
    /// To a screen reader a ticking panel is animated.
    bool AccessibleAnimated() const override { return Ticking(); }

private:
    vcl::TNotifyEvent onTimerFired_;
    bool registered_ = false;
};

/// The animated credits panel.
class TZelCredits : public TZelPolyTimerStatus {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Align.default", "alNone")
    Q_PROPERTY(vcl::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_CLASSINFO("DragCursor.default", "crDrag")
    Q_PROPERTY(vcl::TDragMode Dragmode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("Dragmode.default", "dmManual")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("Enabled.default", "True")
    Q_PROPERTY(vcl::TFont *Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)
    Q_PROPERTY(vcl::TNotifyEvent OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(vcl::TDragDropEvent OnDragDrop READ GetOnDragDrop WRITE SetOnDragDrop)
    Q_PROPERTY(vcl::TDragOverEvent OnDragOver READ GetOnDragOver WRITE SetOnDragOver)
    Q_PROPERTY(vcl::TEndDragEvent OnEndDrag READ GetOnEndDrag WRITE SetOnEndDrag)
    Q_PROPERTY(vcl::TMouseEvent OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(vcl::TMouseEvent OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(vcl::TMouseMoveEvent OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(int ZelNumber READ ZelNumber WRITE SetZelNumber)
    Q_CLASSINFO("ZelNumber.default", "3")
    Q_PROPERTY(vcl::TStringList *ZelCredits READ ZelCredits WRITE SetZelCredits)
    Q_PROPERTY(bool ZelCreditsOn READ ZelCreditsOn WRITE SetZelCreditsOn)
    Q_CLASSINFO("ZelCreditsOn.default", "False")
    Q_PROPERTY(zelcredit::TZelShape ZelShape READ ZelShape WRITE SetZelShape)
    Q_CLASSINFO("ZelShape.default", "shPolygon")
    Q_PROPERTY(vcl::TColor ZelFromColor READ ZelFromColor WRITE SetZelFromColor)
    Q_PROPERTY(vcl::TColor ZelToColor READ ZelToColor WRITE SetZelToColor)
    Q_PROPERTY(int ZelShiftStay READ ZelShiftStay WRITE SetZelShiftStay)
    Q_CLASSINFO("ZelShiftStay.default", "100")
    Q_PROPERTY(int ZelMaxGradBands READ ZelMaxGradBands WRITE SetZelMaxGradBands)
    Q_CLASSINFO("ZelMaxGradBands.default", "40")
    Q_PROPERTY(zelcredit::TZelCreditStyle ZelCreditStyle READ ZelCreditStyle WRITE SetZelCreditStyle)
    Q_CLASSINFO("ZelCreditStyle.default", "csShrink")
    Q_PROPERTY(int ZelFromSize READ ZelFromSize WRITE SetZelFromSize)
    Q_CLASSINFO("ZelFromSize.default", "20")
    Q_PROPERTY(int ZelToSize READ ZelToSize WRITE SetZelToSize)
    Q_CLASSINFO("ZelToSize.default", "5")
    Q_PROPERTY(zelcredit::TZelGradStyle ZelGradStyle READ ZelGradStyle WRITE SetZelGradStyle)
    Q_CLASSINFO("ZelGradStyle.default", "gsUpDown")
public:
    explicit TZelCredits(vcl::TComponent *owner);
    ~TZelCredits() override;

    // Properties ------------------------------------------------------------------------
    QString About() const { return fAbout_; }
    void SetAbout(const QString &s) { fAbout_ = vcl::CutToShortString(s); }
    std::int16_t ZelNumber() const { return fZelNumber_; }
    void SetZelNumber(int value); ///< 0..5
    vcl::TStringList *ZelCredits() const { return fZelCredits_; }
    void SetZelCredits(vcl::TStrings *lines); ///< copies the lines
    bool ZelCreditsOn() const { return fZelCreditsOn_; }
    void SetZelCreditsOn(bool value);
    TZelShape ZelShape() const { return fZelShape_; }
    void SetZelShape(TZelShape value);
    vcl::TColor ZelFromColor() const { return fZelFromColor_; }
    void SetZelFromColor(vcl::TColor c) { fZelFromColor_ = c; }
    vcl::TColor ZelToColor() const { return fZelToColor_; }
    void SetZelToColor(vcl::TColor c) { fZelToColor_ = c; }
    std::int16_t ZelShiftStay() const { return fZelShiftStay_; }
    void SetZelShiftStay(int value);
    std::int16_t ZelMaxGradBands() const { return fZelMaxGradBands_; }
    void SetZelMaxGradBands(int value); ///< at least 2
    TZelCreditStyle ZelCreditStyle() const { return fZelCreditStyle_; }
    void SetZelCreditStyle(TZelCreditStyle value);
    std::int16_t ZelFromSize() const { return fZelFromSize_; }
    void SetZelFromSize(int value); ///< greater than ZelToSize
    std::int16_t ZelToSize() const { return fZelToSize_; }
    void SetZelToSize(int value); ///< less than ZelFromSize
    TZelGradStyle ZelGradStyle() const { return fZelGradStyle_; }
    void SetZelGradStyle(TZelGradStyle value); ///< repaints

    /// What a screen reader is told: an animation named by its first non-empty credit line,
    /// described and read out as all its lines, one per line. Changed lines are announced
    /// once the change is complete; frames are never announced.
    vcl::TAccessibleRole AccessibleRole() const override { return vcl::arAnimation; }
    QString AccessibleDescription() const override { return AccessibleText(); }
    QString AccessibleText() const override;
    /// Each character where the last frame drew it, cut to the panel: a line that frame did not
    /// draw, or drew wholly outside the panel, has no characters on the screen.
    vcl::TRect AccessibleCharacterRect(int offset) const override;
    int AccessibleOffsetAt(int x, int y) const override;

    // The frame cycle --------------------------------------------------------------------
    // One tick: OnTimerFired, then one frame.
    void TimerFired() override;
    /// One frame, drawn into FrameBitmap and shown with one block copy.
    void Paint() override;

    void InitShapes();
    void ShuffleShapeKinds();
    void BounceCoord(std::int16_t &coord, bool &increasing, bool isX);
    /// Draws one shape's figure by its kind with the canvas's pen and brush as they are.
    static void DrawShape(vcl::TCanvas &canvas, const TZelShapeRec &shape);
    void PaintGradient();
    void PaintCredits();
    void PaintCreditsNormal();
    void PaintCreditsShrink();
    /// The block has left: it starts again from the bottom edge.
    void RestartCredits(vcl::TCanvas &c, std::int16_t height);

    /// State carried from frame to frame.
    std::array<TZelShapeRec, 5> Shapes{};
    bool ShapesPending = true;
    std::int32_t TextTop = 0;
    std::int16_t ShiftCount = 0;
    vcl::TBitmap *FrameBitmap = nullptr; ///< owned

    /// The gradient's bands are worked out once and kept while the size, the two colours,
    /// the band cap and the style stay the same; every frame fills every kept band. Switched
    /// off, every frame works them out again (the frames are the same either way).
    void SetKeepGradientBands(bool keep);
    bool KeepsGradientBands() const { return keepGradientBands_; }

protected:
    QString AccessibleOwnName() const override;

private:
    /// One band of the gradient: its brush colour, and its rectangle or its four-cornered
    /// polygon.
    struct GradientBand {
        vcl::TColor Color;
        bool IsRect = true;
        vcl::TRect Rect;
        std::array<vcl::TPoint, 4> Points{};
    };
    /// What the bands depend on.
    struct GradientKey {
        std::int16_t Width = 0, Height = 0;
        std::int32_t From = 0, To = 0;
        std::int16_t MaxBands = 0;
        TZelGradStyle Style = gsUpDown;
        bool operator==(const GradientKey &) const = default;
    };
    static std::vector<GradientBand> MakeGradientBands(const GradientKey &key);

    /// A credit line as the last frame drew it: its index, its text cell's top-left corner
    /// and the font it was drawn in.
    struct DrawnLine {
        int Index;
        int X, Y;
        QString FontName;
        int FontHeight;
    };
    /// Records a line just drawn.
    void NoteDrawnLine(int index, int x, int y, const vcl::TCanvas &c);
    /// The drawn line holding `offset` of AccessibleText, and the offset's place in it.
    const DrawnLine *DrawnLineAt(int offset, int &column) const;
    /// A drawn line's cell, and a character's within it (columns `from` up to `to`), cut to
    /// the panel.
    vcl::TRect DrawnRect(const DrawnLine &line, int from, int to) const;
    std::vector<DrawnLine> drawnLines_;

    bool keepGradientBands_ = true;
    std::optional<GradientKey> gradientKey_;
    std::vector<GradientBand> gradientBands_;

    QString fAbout_;
    TZelShape fZelShape_ = shPolygon;
    std::int16_t fZelShiftStay_ = 100;
    std::int16_t fZelNumber_ = 3;
    vcl::TStringList *fZelCredits_ = nullptr; ///< owned
    bool fZelCreditsOn_ = false;
    vcl::TColor fZelFromColor_ = vcl::clSilver;
    vcl::TColor fZelToColor_ = vcl::clBlack;
    std::int16_t fZelMaxGradBands_ = 40;
    TZelCreditStyle fZelCreditStyle_ = csShrink;
    std::int16_t fZelFromSize_ = 20;
    std::int16_t fZelToSize_ = 5;
    TZelGradStyle fZelGradStyle_ = gsUpDown;
};

/// Registers the unit's component classes for form descriptions.
void Register();

} // namespace zelcredit
