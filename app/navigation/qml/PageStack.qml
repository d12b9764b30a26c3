import QtQuick
import QtQuick.Controls
import Ludo.Navigation

// The app's page stack. Its Navigator pushes and closes pages; Escape and the mouse's back
// button are the back request of the top page.
StackView {
    id: stack
    objectName: "page-stack"
    focus: true

    readonly property Navigator navigator: nav

    Navigator {
        id: nav
        view: stack
    }

    // Null when the page cannot be built; nothing is pushed then.
    function pushPage(page, properties) {
        const component = typeof page === "string" || page instanceof Object && !(page instanceof Component)
                ? Qt.createComponent(page) : page
        if (!component || component.status !== Component.Ready) {
            if (component && component.status === Component.Error)
                console.warn(component.errorString())
            return null
        }
        return stack.push(component, properties)
    }

    function indexOfPage(item) {
        for (let i = 0; i < stack.depth; ++i) {
            if (stack.get(i, StackView.DontLoad) === item)
                return i
        }
        return -1
    }

    // The root page stays; pages above the closed one go with it.
    function popPage(item) {
        const index = indexOfPage(item)
        if (index <= 0)
            return false
        if (index === stack.depth - 1)
            stack.pop()
        else
            stack.pop(stack.get(index - 1, StackView.DontLoad))
        return true
    }

    Keys.onEscapePressed: nav.requestBack()
    Keys.onBackPressed: nav.requestBack()

    TapHandler {
        objectName: "page-stack-back-button"
        acceptedButtons: Qt.BackButton
        onTapped: nav.requestBack()
    }
}
