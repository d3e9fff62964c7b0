import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The home screen: greeting, search and filters, and the games as cards.
Item {
    id: home
    implicitHeight: content.implicitHeight + 48
    readonly property int columns: Math.max(1, Math.floor((content.width + 16) / 296))

    HomeController { id: controller }
    // The staggered entrance belongs to the first home screen of a run only; cards made
    // later (a search, another profile, back from a game) show at once.
    property bool entranceOver: !controller.firstVisit
    Timer { interval: 1200; running: !home.entranceOver; onTriggered: home.entranceOver = true }

    // The arrow keys move the focus between cards: left and right along the reading order,
    // up and down by a row (to the last card when the row below is shorter).
    function stepCard(index, key) {
        const count = cards.count
        let next = index
        if (key === Qt.Key_Left) next = index - 1
        else if (key === Qt.Key_Right) next = index + 1
        else if (key === Qt.Key_Up) next = index - grid.columns
        else if (key === Qt.Key_Down) next = index + grid.columns < count ? index + grid.columns
                                           : (Math.floor(index / grid.columns) < Math.floor((count - 1) / grid.columns) ? count - 1 : index)
        if (next < 0 || next >= count || next === index) return
        const item = cards.itemAt(next)
        if (item) item.forceActiveFocus(Qt.TabFocusReason)
    }

    ColumnLayout {
        id: content
        x: Math.max(16, (parent.width - 1240) / 2)
        y: 28
        width: Math.min(1240, parent.width - 32)
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: controller.greeting
                    font.family: Theme.headingFont; font.pixelSize: Viewport.smallScreen ? 32 : 40; font.weight: Font.Bold
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Text {
                    text: "Ready to train your brain?"
                    font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.DemiBold
                    color: Theme.primaryInk
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.summary
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
            }
            AppButton {
                Layout.alignment: Qt.AlignTop
                text: Viewport.narrow ? "" : "History & Leaderboard"
                Accessible.name: "History & Leaderboard"
                iconName: "trophy"
                variant: "secondary"
                onClicked: Router.navigate("/stats")
            }
        }

        // Toolbar: search, then category chips and "New to me" (or the filter pop-over on narrow windows).
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            TextField {
                id: searchField
                objectName: "searchField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.maximumWidth: Viewport.compactToolbar ? 100000 : 280
                Layout.minimumWidth: Viewport.compactToolbar ? 0 : 280
                placeholderText: "Search games…"
                Accessible.name: "Search games"
                color: Theme.text
                placeholderTextColor: Theme.textMuted
                leftPadding: 40
                rightPadding: 40
                text: controller.search
                onTextEdited: controller.search = text
                background: Rectangle {
                    radius: 22
                    implicitHeight: 44
                    color: Theme.surface
                    border.width: searchField.activeFocus ? 2 : 1
                    border.color: searchField.activeFocus ? Theme.primaryInk : Theme.border
                    Icon { name: "search"; color: Theme.textMuted; x: 14; anchors.verticalCenter: parent.verticalCenter; size: 18 }
                }
                IconButton {
                    visible: searchField.text !== ""
                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 38; height: 38
                    iconName: "close"
                    label: "Clear search"
                    onClicked: { searchField.text = ""; controller.search = "" }
                }
            }
            // The chips wrap onto a second line rather than scrolling out of sight.
            Flow {
                visible: !Viewport.compactToolbar
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 6
                Accessible.role: Accessible.Grouping
                Accessible.name: "Game categories"
                Repeater {
                    model: [{ key: "all", label: "All games" }].concat(Catalogue.categories)
                    delegate: FilterChip {
                        required property var modelData
                        text: modelData.label
                        chosen: controller.category === modelData.key
                        onClicked: controller.category = modelData.key
                    }
                }
                FilterChip {
                    text: "New to me"
                    iconName: controller.newOnly ? "check" : "sparkles"
                    chosen: controller.newOnly
                    onClicked: controller.newOnly = !controller.newOnly
                }
            }
            IconButton {
                id: filterButton
                objectName: "filterButton"
                visible: Viewport.compactToolbar
                iconName: "filter"
                label: "Filter games"
                onClicked: {
                    if (filterPopup.opened) {
                        filterPopup.close()
                    } else {
                        filterPopup.fromKeyboard = filterButton.visualFocus
                        filterPopup.open()
                    }
                }
                Rectangle {
                    visible: controller.filterActive
                    width: 10; height: 10; radius: 5
                    color: Theme.primary
                    anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 6
                }
                FocusReturn { popup: filterPopup; fallback: filterButton }
                Popup {
                    id: filterPopup
                    objectName: "filterPopup"
                    property bool fromKeyboard: false
                    // Takes the keyboard while open: Escape closes it, Tab moves through it.
                    focus: true
                    onOpened: if (fromKeyboard) Qt.callLater(() => { if (categoryRepeater.count > 0) categoryRepeater.itemAt(0).forceActiveFocus(Qt.TabFocusReason) })
                    y: parent.height + 6
                    x: parent.width - width
                    width: 240
                    padding: 12
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    // Kept inside the window; on a short one the list scrolls.
                    margins: 8
                    background: Rectangle { radius: 14; color: Theme.surface; border.color: Theme.border }
                    contentItem: Flickable {
                        id: filterScroll
                        implicitWidth: filterColumn.implicitWidth
                        implicitHeight: filterColumn.implicitHeight
                        contentHeight: filterColumn.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar { policy: filterScroll.contentHeight > filterScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                        FocusScroller { flickable: filterScroll; margin: 4 }
                    Column {
                        id: filterColumn
                        spacing: 4
                        Accessible.role: Accessible.Grouping
                        Accessible.name: "Game filters"
                        Text { text: "Category"; font.weight: Font.Bold; color: Theme.textMuted; bottomPadding: 4 }
                        Repeater {
                            id: categoryRepeater
                            model: [{ key: "all", label: "All games" }].concat(Catalogue.categories)
                            delegate: ItemDelegate {
                                id: categoryItem
                                required property var modelData
                                width: 216
                                height: 36
                                Accessible.name: modelData.label
                                onClicked: { controller.category = modelData.key; filterPopup.close() }
                                contentItem: Row {
                                    spacing: 8
                                    Icon { name: "check"; size: 16; color: Theme.primaryInk; opacity: controller.category === modelData.key ? 1 : 0; anchors.verticalCenter: parent.verticalCenter }
                                    Text { text: modelData.label; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                                }
                                background: Rectangle {
                                    radius: 8
                                    color: categoryItem.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent"
                                    border.width: categoryItem.visualFocus ? 2 : 0
                                    border.color: Theme.primaryInk
                                }
                            }
                        }
                        Rectangle { width: 216; height: 1; color: Theme.border }
                        FilterChip {
                            objectName: "filterNewToMe"
                            text: "New to me"
                            iconName: controller.newOnly ? "check" : "sparkles"
                            chosen: controller.newOnly
                            onClicked: controller.newOnly = !controller.newOnly
                        }
                    }
                    }
                }
            }
        }

        // Unfinished games and recent ones, one tap away.
        ColumnLayout {
            objectName: "continuePlaying"
            visible: controller.continueGames.length > 0 && !controller.filterActive && controller.search === ""
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: "Continue playing"
                font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.Heading
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: controller.continueGames
                    delegate: AbstractButton {
                        id: resume
                        required property var modelData
                        objectName: "continue-" + modelData.id
                        width: Viewport.narrow ? parent.width : implicitWidth
                        implicitWidth: resumeRow.implicitWidth + 12
                        implicitHeight: 60
                        hoverEnabled: true
                        Accessible.name: modelData.name + ", " + modelData.detail
                        onClicked: Router.navigate("/game/" + modelData.id)
                        background: Rectangle {
                            radius: 16
                            color: Theme.tint(resume.modelData.accent, resume.hovered ? (Theme.dark ? 0.24 : 0.16) : (Theme.dark ? 0.16 : 0.09))
                            border.width: resume.visualFocus ? 2 : 1
                            border.color: resume.visualFocus ? Theme.accentText(resume.modelData.accent) : Theme.alpha(resume.modelData.accent, 0.3)
                        }
                        contentItem: Row {
                            id: resumeRow
                            leftPadding: 12
                            spacing: 10
                            Picture { kind: "games"; key: resume.modelData.id; size: 36; anchors.verticalCenter: parent.verticalCenter; Accessible.ignored: true }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                // A Text's natural width does not follow its set width, so this settles.
                                width: Math.min(Viewport.narrow ? resume.width - 72 : 228, Math.max(nameText.implicitWidth, detailText.implicitWidth))
                                Text { id: nameText; width: parent.width; text: resume.modelData.name; font.weight: Font.Bold; color: Theme.text; elide: Text.ElideRight }
                                Text {
                                    id: detailText
                                    width: parent.width
                                    text: resume.modelData.detail
                                    font.pixelSize: 13
                                    elide: Text.ElideRight
                                    color: resume.modelData.saved ? Theme.accentText(resume.modelData.accent) : Theme.textMuted
                                }
                            }
                        }
                    }
                }
            }
        }

        Text {
            visible: controller.games.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 30
            text: controller.emptyText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textMuted
            font.pixelSize: 17
        }
        AppButton {
            objectName: "clearSearchButton"
            visible: controller.games.length === 0 && controller.search !== ""
            Layout.alignment: Qt.AlignHCenter
            text: "Clear search"
            variant: "secondary"
            iconName: "close"
            onClicked: { searchField.text = ""; controller.search = ""; searchField.forceActiveFocus() }
        }

        Grid {
            id: grid
            Layout.fillWidth: true
            columns: home.columns
            columnSpacing: 16
            rowSpacing: 16
            Repeater {
                id: cards
                model: controller.games
                delegate: GameCard {
                    required property var modelData
                    animateEntrance: !home.entranceOver
                    onArrowKey: (key) => home.stepCard(index, key)
                    gameId: modelData.id
                    name: modelData.name
                    tagline: modelData.tagline
                    categoryLabel: modelData.categoryLabel
                    maxPlayers: modelData.maxPlayers
                    accent: modelData.accent
                    status: modelData.status
                    width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                }
            }
        }
    }
}
