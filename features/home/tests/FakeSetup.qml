import QtQuick

Item {
    objectName: "fake-setup"
    property QtObject app
    property bool computer
    property string playerName
}
