import QtQuick

Item {
    objectName: "fake-game"
    property QtObject scope
    property QtObject adService
}
