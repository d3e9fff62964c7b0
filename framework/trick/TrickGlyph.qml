import QtQuick
import Quorvy

// What a trick tile shows: an emoji, a number, a card face or a typed word. Emoji are drawn
// with the colour emoji font (the text fonts' fallback would pick a plain outline glyph for
// some of them); a card face mixes both fonts.
Text {
    id: glyph
    property string glyphs: ""
    property string textFont: Theme.bodyFont
    readonly property string emojiFont: "Noto Color Emoji"

    function isEmojiCode(code) { return code >= 0x2000 }
    function kind(s) {
        let emoji = false, plain = false
        for (let i = 0; i < s.length; ++i) {
            if (isEmojiCode(s.charCodeAt(i))) emoji = true
            else if (s.charAt(i) !== " ") plain = true
        }
        return emoji && plain ? "mixed" : emoji ? "emoji" : "plain"
    }
    function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
    function markup(s) {
        let out = "", run = "", inEmoji = false
        const flush = () => {
            if (run === "") return
            out += inEmoji ? "<span style=\"font-family:'" + emojiFont + "'\">" + escaped(run) + "</span>" : escaped(run)
            run = ""
        }
        for (let i = 0; i < s.length; ++i) {
            const e = isEmojiCode(s.charCodeAt(i))
            if (e !== inEmoji) { flush(); inEmoji = e }
            run += s.charAt(i)
        }
        flush()
        return out
    }
    readonly property string glyphKind: kind(glyphs)
    // Characters as seen: a pair of surrogates, a variation selector or a joiner adds none.
    readonly property int visibleLength: {
        let n = 0
        for (let i = 0; i < glyphs.length; ++i) {
            const c = glyphs.charCodeAt(i)
            if ((c >= 0xDC00 && c <= 0xDFFF) || c === 0xFE0F || c === 0x200D) continue
            ++n
        }
        return n
    }

    textFormat: glyphKind === "mixed" ? Text.RichText : Text.PlainText
    text: glyphKind === "mixed" ? markup(glyphs) : glyphs
    font.family: glyphKind === "emoji" ? emojiFont : textFont
    Accessible.ignored: true
}
