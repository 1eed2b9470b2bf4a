import QtQuick
import QtQuick.Window

Window {
    id: mainWindow
    objectName: "gearwickMainWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: qsTr("Gearwick")
    color: "#1e1f24"
}
