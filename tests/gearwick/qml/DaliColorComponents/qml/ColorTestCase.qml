import "../../../qmlsupport"

// The test case of this folder, at the size its items need.
GwTestCase {
    width: 900
    height: 700
}
