// The demo's credits panel between its two vertical labels, in a Qt Quick window. The panel
// has the demo's settings; its gradient layout steps on every few seconds through a binding.
import QtQuick
import QtQuick.Layouts
import Zel.Components

Window {
    id: window
    width: 640
    height: 360
    visible: true
    color: "#d4d0c8"
    title: "Zel Components in Qt Quick"

    property int style: ZelCredits.UpDown

    Timer {
        interval: 3000
        repeat: true
        running: true
        onTriggered: window.style = (window.style + 1) % 8
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ZelVertLabel {
            Layout.alignment: Qt.AlignTop
            caption: "Zel Credits"
            font { family: "Arial"; pixelSize: 27; bold: true; italic: true }
            textColor: "black"
            direction: ZelVertLabel.Down
            shadow: true
            shadowColor: "red"
        }

        ZelCredits {
            id: credits
            Layout.fillWidth: true
            Layout.fillHeight: true
            interval: 20
            font { family: "Arial"; pixelSize: 19; italic: true }
            textColor: "aqua"
            number: 5
            credits: ["Zel Credits", "", "A demonstration of", "animated credits", "",
                      "Gradient, shapes and text", "drawn off screen", "and shown in one copy", "",
                      "Written in C++", "on Qt 6", "", "Thanks for watching", "",
                      "Change anything", "with the controls below", "Enjoy!"]
            creditsOn: true
            shape: ZelCredits.RandomShift
            fromColor: "red"
            toColor: "black"
            shiftStay: 75
            maxGradBands: 45
            creditStyle: ZelCredits.Normal
            toSize: 8
            gradStyle: window.style
        }

        ZelVertLabel {
            Layout.alignment: Qt.AlignBottom
            caption: "Zel Credits"
            font { family: "Arial"; pixelSize: 27; bold: true; italic: true }
            textColor: "black"
            direction: ZelVertLabel.Up
            shadow: true
            shadowColor: "red"
            shadowDirection: ZelVertLabel.Left
        }
    }
}
