import QtQuick
import QtTest

// The small pictures as the tree and the target pages draw them: the
// device-type badges tell their numbers apart by shape, not only by
// colour, at 14 and at 20 pixels; the refresh icon shows two arrows with
// gaps between them at 12 x 14, not a ring.
TestCase {
    id: testCase
    name: "Icons"
    width: 400
    height: 100
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Component {
        id: groundComponent
        Rectangle {
            color: "black"
        }
    }

    Component {
        id: imageComponent
        Image {
            smooth: true
            mipmap: true
        }
    }

    function render(source, w, h) {
        const image = createTemporaryObject(imageComponent, testCase,
                                            { source: source, width: w, height: h, sourceSize: Qt.size(w, h) })
        verify(image !== null)
        tryCompare(image, "status", Image.Ready)
        waitForRendering(image)
        return grabImage(image)
    }

    // The white strokes of a badge: a row-major list of booleans.
    function glyph(n, size) {
        // On black: the white of the window in the rounded corners would
        // count as the number's.
        verify(createTemporaryObject(groundComponent, testCase, { width: size, height: size }) !== null)
        const grab = render("qrc:/qt/qml/Gearwick_Module/images/DeviceTypesIcons/icons-GW-DT" + n + ".svg", size, size)
        const mask = []
        for (let y = 0; y < size; ++y) {
            for (let x = 0; x < size; ++x) {
                const p = grab.pixel(x, y)
                mask.push(p.r > 0.7 && p.g > 0.7 && p.b > 0.7)
            }
        }
        return mask
    }

    function test_badgeNumbersDifferInShape_data() {
        return [{ tag: "14 px", size: 14, apart: 4, tall: 8 }, { tag: "20 px", size: 20, apart: 10, tall: 12 }]
    }
    function test_badgeNumbersDifferInShape(data) {
        const masks = []
        for (let n = 0; n <= 8; ++n) {
            const mask = glyph(n, data.size)
            // The number stands over most of the badge's height.
            let top = data.size
            let bottom = -1
            for (let i = 0; i < mask.length; ++i) {
                if (!mask[i])
                    continue
                top = Math.min(top, Math.floor(i / data.size))
                bottom = Math.max(bottom, Math.floor(i / data.size))
            }
            verify(bottom - top + 1 >= data.tall, "DT" + n + " is " + (bottom - top + 1) + " px tall")
            masks.push(mask)
        }
        // Any two numbers differ in enough pixels to be read apart.
        for (let a = 0; a < masks.length; ++a) {
            for (let b = a + 1; b < masks.length; ++b) {
                let differ = 0
                for (let i = 0; i < masks[a].length; ++i)
                    differ += masks[a][i] !== masks[b][i] ? 1 : 0
                verify(differ >= data.apart, "DT" + a + " and DT" + b + " differ in " + differ + " px")
            }
        }
    }

    function test_refreshIconShowsTwoArrows_data() {
        return [{ tag: "normal", file: "Refresh_Icon.svg", dark: true },
                { tag: "inverted", file: "Refresh_Icon-ColorInverted.svg", dark: false }]
    }
    function test_refreshIconShowsTwoArrows(data) {
        const w = 12
        const h = 14
        // The inverted icon is white: it is read on a dark ground.
        if (!data.dark)
            verify(createTemporaryObject(groundComponent, testCase, { width: w, height: h }) !== null)
        const grab = render("qrc:/qt/qml/GearwickComponents/Images/" + data.file, w, h)
        // Around the centre, 10 degree sectors: the ring is broken by at
        // least two empty runs of 20 degrees or more.
        const sectors = []
        for (let s = 0; s < 36; ++s)
            sectors.push(false)
        for (let y = 0; y < h; ++y) {
            for (let x = 0; x < w; ++x) {
                const p = grab.pixel(x, y)
                const light = (p.r + p.g + p.b) / 3
                if (data.dark ? light >= 0.6 : light <= 0.6)
                    continue
                const dx = x + 0.5 - w / 2
                const dy = y + 0.5 - h / 2
                const r = Math.sqrt(dx * dx + dy * dy)
                if (r >= 2)
                    sectors[Math.floor(((Math.atan2(-dy, dx) * 180 / Math.PI + 360) % 360) / 10)] = true
            }
        }
        const start = sectors.indexOf(true)
        verify(start >= 0, "the icon is drawn")
        let gaps = 0
        let run = 0
        for (let i = 1; i <= 36; ++i) {
            if (!sectors[(start + i) % 36]) {
                ++run
                continue
            }
            if (run >= 2)
                ++gaps
            run = 0
        }
        verify(gaps >= 2, "the ring has " + gaps + " gaps")
    }
}
