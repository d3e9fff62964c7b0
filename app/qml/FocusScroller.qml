import QtQuick

// Keeps the item with the keyboard focus inside the visible part of `flickable`: when the
// focus moves to an item below or above the view, the view scrolls just far enough to
// show it (its top first when it is taller than the view).
Item {
    id: scroller
    property Flickable flickable
    property int margin: 16
    visible: false

    function reveal(item) {
        const f = scroller.flickable
        if (!item || !f || f.height <= 0) return
        let p = item
        while (p && p !== f.contentItem) p = p.parent
        if (!p) return   // not inside this view (a pop-over, another page)
        const top = item.mapToItem(f.contentItem, 0, 0).y
        const bottom = top + item.height
        const viewTop = f.contentY
        let y = viewTop
        if (top - margin < viewTop)
            y = top - margin
        else if (bottom + margin > viewTop + f.height)
            y = Math.min(top - margin, bottom + margin - f.height)
        y = Math.max(0, Math.min(y, f.contentHeight - f.height))
        if (Math.abs(y - viewTop) >= 1) f.contentY = y
    }

    Connections {
        target: scroller.Window.window
        function onActiveFocusItemChanged() {
            const item = scroller.Window.activeFocusItem
            // After the layout has placed a newly focused item (unless the page has gone meanwhile).
            Qt.callLater(() => { if (scroller) scroller.reveal(item) })
        }
    }
}
