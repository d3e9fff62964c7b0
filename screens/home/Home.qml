import QtQuick
import QtQuick.Controls
import Quorvy

// The home screen: a greeting and every game of the catalogue as a card.
Item {
    id: home
    implicitHeight: content.implicitHeight + 48
    readonly property int columns: Math.max(1, Math.floor((content.width + 16) / 296))

    Column {
        id: content
        x: Math.max(16, (parent.width - 1240) / 2)
        y: 28
        width: Math.min(1240, parent.width - 32)
        spacing: 22

        Column {
            spacing: 4
            width: parent.width
            Text {
                text: "Hey " + (AppStore.activeProfile ? AppStore.activeProfile.name : "there") + "!"
                font.family: Theme.headingFont; font.pixelSize: 40; font.weight: Font.Bold
                color: Theme.text
                width: parent.width
                elide: Text.ElideRight
            }
            Text {
                text: "Ready to train your brain?"
                font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                text: Catalogue.count + " games across memory, logic, math, language and more."
                color: Theme.textMuted
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Grid {
            id: grid
            columns: home.columns
            columnSpacing: 16
            rowSpacing: 16
            width: parent.width
            Repeater {
                model: Catalogue
                delegate: GameCard {
                    width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                }
            }
        }
    }
}
