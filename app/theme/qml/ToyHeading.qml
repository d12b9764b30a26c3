import QtQuick
import Ludo.Theme

// The gold heading of the toy screens.
ShadowText {
    color: "#F2CB48"
    font.family: AppTheme.displayFamily
    font.pixelSize: 27
    font.weight: 900
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    shadowColor: "#8A000000"
    shadowX: 1
    shadowY: 2
}
