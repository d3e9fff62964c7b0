import QtQuick
import QtQuick.Controls

// Gives the keyboard focus back when `popup` closes: to the item that held it when the
// pop-over opened, or to `fallback` when that item is gone or hidden. Focus that has
// already moved on to something else on the page is left alone.
Item {
    id: keeper
    property QtObject popup   // any pop-over (Popup, Dialog, Menu)
    property Item fallback: null
    property Item saved: null
    property bool savedByKeyboard: false
    visible: false

    function usable(item) {
        return !!item && item.visible && item.enabled
    }
    function isPageRoot(item) {
        const w = keeper.Window.window
        return !item || !w || item === w.contentItem || item.parent === null || !item.visible
    }

    Connections {
        target: keeper.popup
        function onAboutToShow() {
            const item = keeper.Window.activeFocusItem
            keeper.saved = item
            keeper.savedByKeyboard = !!item && item.visualFocus === true
        }
        function onClosed() {
            const target = keeper.usable(keeper.saved) ? keeper.saved : keeper.usable(keeper.fallback) ? keeper.fallback : null
            const reason = keeper.savedByKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason
            keeper.saved = null
            if (!target) return
            // Later: the pop-over hands its focus back to the window while it closes.
            Qt.callLater(() => {
                if (!keeper) return   // the page went away meanwhile (the pop-over led elsewhere)
                const now = keeper.Window.activeFocusItem
                if (now === target && reason === Qt.TabFocusReason && target.visualFocus === false) {
                    // Handed back without its keyboard look: show the focus ring again.
                    target.focus = false
                    target.forceActiveFocus(reason)
                } else if (keeper.isPageRoot(now) || now === keeper.popup.contentItem || keeper.insidePopup(now)) {
                    target.forceActiveFocus(reason)
                }
            })
        }
    }
    function insidePopup(item) {
        let p = item
        const root = keeper.popup ? keeper.popup.contentItem : null
        while (p) {
            if (p === root) return true
            p = p.parent
        }
        return false
    }
}
