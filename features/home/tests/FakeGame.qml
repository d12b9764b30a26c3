import QtQuick

Item {
    objectName: "fake-game"
    property QtObject app
}
