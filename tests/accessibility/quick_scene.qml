// Both Qt Quick items as a screen reader meets them: a label Tab never reaches, a ticking
// credits panel, and a label that is a Tab stop. On that label Space switches the shared
// timer off and on, and Return gives the panel new lines.
import QtQuick
import QtQuick.Layouts
import Zel.Components

Window {
    width: 640
    height: 360
    visible: true
    color: "#d4d0c8"
    title: "Zel items for a screen reader"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ZelVertLabel {
            Layout.alignment: Qt.AlignTop
            caption: "Zel Credits"
            font { family: "Arial"; pixelSize: 27; bold: true }
            direction: ZelVertLabel.Down
        }

        ZelCredits {
            id: credits
            Layout.fillWidth: true
            Layout.fillHeight: true
            interval: 20
            font { family: "Arial"; pixelSize: 19 }
            textColor: "aqua"
            credits: ["Zel Credits", "", "A demonstration of", "animated credits", "",
                      "Gradient, shapes and text", "drawn off screen", "and shown in one copy", "",
                      "Written in C++", "on Qt 6", "", "Thanks for watching", "",
                      "Change anything", "with the controls below", "Enjoy!"]
            creditsOn: true
            creditStyle: ZelCredits.Normal
        }

        ZelVertLabel {
            Layout.alignment: Qt.AlignBottom
            caption: "Tab stop"
            font { family: "Arial"; pixelSize: 27; bold: true }
            direction: ZelVertLabel.Up
            activeFocusOnTab: true
            Keys.onSpacePressed: credits.active = !credits.active
            Keys.onReturnPressed: credits.credits = ["New first line", "and a second"]
        }
    }
}
