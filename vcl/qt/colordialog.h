#pragma once
// Private Qt adapter: the colour dialog that TColorDialog shows, laid out as the old
// platform's. On the left a grid of 48 basic colours and one of 16 custom colours, the
// "Define Custom Colors >>" button, OK and Cancel. The button widens the dialog with the
// colour spectrum (hue across, saturation upwards), the luminance bar beside it, the colour
// beside its nearest solid colour, fields for hue, saturation and luminance (0 to 240) and
// for red, green and blue (0 to 255), and "Add to Custom Colors", which puts the colour into
// the chosen custom box, or into the next one in turn.
//
// Every part is reached from the keyboard: Tab stops at each grid once (on its chosen box),
// the arrow keys move the choice within a grid, the spectrum and the luminance bar take the
// arrow keys too, and each field and button has a mnemonic. The boxes are radio buttons to
// screen readers, named by their colour.
//
// Object names: "basic" and "custom" (the grids), "basic0" to "basic47" and "custom0" to
// "custom15" (their boxes, row by row), "define", "spectrum", "luminance", "sample", "hue",
// "sat", "lum", "red", "green", "blue", "add", "ok" and "cancel".

#include <QDialog>
#include <QRgb>

#include <array>

class QLineEdit;
class QPushButton;

namespace vcl::qt {

// A colour as hue, saturation and luminance on the old dialog's scale: hue 0 to 239 (red 0,
// green 80, blue 160), saturation and luminance 0 to 240. A grey has no hue of its own and
// is given 160.
struct Hls {
    int hue = 0, lum = 0, sat = 0;
    bool operator==(const Hls &) const = default;
};
Hls RgbToHls(QRgb rgb);
QRgb HlsToRgb(const Hls &hls);

class SwatchGrid;
class HlsPad;
class SpectrumBox;
class LuminanceBar;
class SampleBox;

class ColorDialogWidget : public QDialog {
    Q_OBJECT
public:
    explicit ColorDialogWidget(QWidget *parent = nullptr);

    static constexpr int BasicCount = 48, CustomCount = 16;
    // The basic colours, row by row as the grid shows them.
    static const std::array<QRgb, BasicCount> &BasicColors();

    // Opens on `rgb`, in the narrow layout: the first box that holds it is chosen and has
    // the focus (a basic one before a custom one); no box is chosen when none holds it.
    void OpenOn(QRgb rgb);
    // The colour the dialog shows now (the chosen box's, or the one defined).
    QRgb Color() const { return rgb_; }
    Hls ColorHls() const { return hls_; }
    bool Expanded() const;
    QRgb CustomColor(int i) const;
    void SetCustomColor(int i, QRgb rgb);

    // Widens the dialog with the spectrum and the fields, as "Define Custom Colors >>" does.
    void Expand();

private:
    friend class SwatchGrid;
    friend class HlsPad;
    void Chosen(SwatchGrid *grid, int index);
    void SetRgb(QRgb rgb, const QObject *from);
    void SetHls(const Hls &hls, const QObject *from);
    void Show(const QObject *from);
    void FieldTyped(QLineEdit *field);
    void AddCustom();

    QRgb rgb_ = 0;
    Hls hls_;
    int nextCustom_ = 0;
    int settingUp_ = 0;
    SwatchGrid *basic_ = nullptr, *custom_ = nullptr;
    QPushButton *define_ = nullptr, *add_ = nullptr, *ok_ = nullptr;
    QWidget *right_ = nullptr;
    SpectrumBox *spectrum_ = nullptr;
    LuminanceBar *luminance_ = nullptr;
    SampleBox *sample_ = nullptr;
    QLineEdit *hue_ = nullptr, *sat_ = nullptr, *lum_ = nullptr, *red_ = nullptr, *green_ = nullptr, *blue_ = nullptr;
};

} // namespace vcl::qt
