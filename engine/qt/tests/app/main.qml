import QtQuick

Rectangle {
    objectName: "test-root"
    color: "#303478"
    Text { anchors.centerIn: parent; text: "engine test"; color: "white" }
}
