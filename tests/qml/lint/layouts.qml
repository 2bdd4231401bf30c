// Both items as a Qt Quick program uses any item: in layouts, with anchors, opacity, an
// animation, states and a slider-like binding. QML's tools know them as items.
import QtQuick
import QtQuick.Layouts
import Zel.Components

Item {
    id: root
    width: 640
    height: 400

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ZelVertLabel {
                id: left
                caption: "Zel Credits"
                direction: ZelVertLabel.Down
                opacity: 0.8
                Layout.alignment: Qt.AlignTop
                visible: root.width > 100
            }
            ZelCredits {
                id: panel
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 100
                credits: ["Zel Credits", "", "Thanks for watching"]
                creditsOn: true
                onTimerFired: number = (number + 1) % 6

                NumberAnimation on opacity { from: 0.5; to: 1.0; duration: 500 }
            }
        }
        ZelVertLabel {
            caption: "width " + Math.round(panel.width)
            Layout.preferredHeight: implicitHeight
            rotation: 0
            scale: 1.0
            z: 1
        }
    }
    ZelVertLabel {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        caption: "corner"
        clip: true
    }
}
