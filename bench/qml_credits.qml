// One ZelCredits item set up as the demo's panel, 549 x 202, for scripts/bench-demo.sh.
import QtQuick
import QtQuick.Window
import Zel.Components

Window {
    width: 549
    height: 202
    visible: true
    title: "qml_credits"
    ZelCredits {
        anchors.fill: parent
        interval: 20
        number: 5
        shape: ZelCredits.RandomShift
        shiftStay: 75
        fromColor: "red"
        toColor: "black"
        maxGradBands: 45
        creditStyle: ZelCredits.Normal
        toSize: 8
        font { family: "Arial"; pixelSize: 19; italic: true }
        textColor: "aqua"
        credits: ["Zel Credits", "", "A demonstration of", "animated credits", "", "Gradient, shapes and text",
                  "drawn off screen", "and shown in one copy", "", "Written in C++", "on Qt 6", "",
                  "Thanks for watching", "", "Change anything", "with the controls below", "Enjoy!"]
        creditsOn: true
    }
}
