// The Windows resource script, compiled by a Windows resource compiler: the
// manifest, the version block and the icon, each with its type, id and
// language, and their contents as the program file is to carry them.
#include "tests/ui/ResourceBytes.h"

#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

using namespace fernwick;

namespace {

// Rounds up to the next multiple of four and leaves a multiple as it is: 5 gives 8, 8 gives 8.
// Offsets count from the start of the byte array, so a structure is padded rightly only if it
// begins at a multiple of four there.
qsizetype aligned(qsizetype offset) {
    return (offset + 3) & ~qsizetype(3);
}

// A NUL-terminated UTF-16 text at offset; offset moves past the NUL.
QString textAt(const QByteArray& bytes, qsizetype& offset) {
    QString text;
    // The NUL ends the text, and so does the end of the data, where no whole 16-bit unit is left.
    while (offset + 1 < bytes.size() && at16(bytes, offset) != 0) {
        text.append(QChar(static_cast<char16_t>(at16(bytes, offset))));
        offset += 2;
    }
    offset += 2;
    return text;
}

// One entry of a compiled resource file (.res).
struct Resource {
    // Type and id hold a number up to 0xFFFF, or 0xFFFFFFFF where the file gives a text instead.
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t language = 0;
    QByteArray data;
};

// A type or name: 0xFFFF and a number, or a text, which none of ours is.
std::uint32_t ordinalAt(const QByteArray& bytes, qsizetype& offset) {
    if (at16(bytes, offset) == 0xFFFF) {
        // Steps over both 16-bit units first, so the number just passed lies two bytes back.
        offset += 4;
        return at16(bytes, offset - 2);
    }
    (void)textAt(bytes, offset);
    // No 16-bit number equals this value, so a resource named by text matches no lookup. The text
    // was still read through, to leave offset at the field that follows.
    return 0xFFFFFFFF;
}

// Walks the entries by the two sizes that open each one. Type and id vary in length, so they are
// read in turn to reach the fixed fields after them.
std::vector<Resource> readResources(const QByteArray& bytes) {
    std::vector<Resource> resources;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const qsizetype start = offset;
        const std::uint32_t dataSize = at32(bytes, start);
        const std::uint32_t headerSize = at32(bytes, start + 4);
        offset = start + 8;
        Resource resource;
        resource.type = ordinalAt(bytes, offset);
        resource.id = ordinalAt(bytes, offset);
        // The fixed fields begin at a multiple of four, which matters when a text of odd length
        // came before.
        offset = aligned(offset);
        resource.language = at16(bytes, offset + 6); // after data version and memory flags
        // The data is found from the header's own size, not from offset, which still stands before
        // the remaining header fields.
        resource.data = bytes.mid(start + headerSize, dataSize);
        // The file opens with an empty entry.
        if (resource.type != 0)
            resources.push_back(resource);
        // The sizes leave out the padding between entries. An empty entry with a header of 32
        // bytes and no data puts the next one at 32.
        offset = aligned(start + headerSize + dataSize);
    }
    return resources;
}

// One node of a version block: a key, a value, children.
struct VersionNode {
    QString key;
    // A node fills either value or text, as its type word says; the other stays empty.
    QByteArray value; // binary values
    QString text;     // text values
    std::vector<VersionNode> children;
};

// Reads three 16-bit words (whole length, value length, type), the key, the value, and then the
// children by recursion up to the node's end. For "FileVersion" at 0, header and key end at 30,
// the value starts at 32, "1.01" with its NUL ends at 42, and the next node starts at 44.
VersionNode readNode(const QByteArray& bytes, qsizetype start) {
    VersionNode node;
    const qsizetype end = start + at16(bytes, start);
    const std::uint32_t valueLength = at16(bytes, start + 2);
    const bool isText = at16(bytes, start + 4) == 1;
    qsizetype offset = start + 6;
    node.key = textAt(bytes, offset);
    offset = aligned(offset);
    if (isText) {
        // A text value's length counts 16-bit characters, a binary one's counts bytes, hence the
        // doubling. The limit at end keeps a larger count from running into the next node.
        qsizetype textEnd = std::min(end, offset + 2 * qsizetype(valueLength));
        qsizetype at = offset;
        while (at + 1 < textEnd && at16(bytes, at) != 0) {
            node.text.append(QChar(static_cast<char16_t>(at16(bytes, at))));
            at += 2;
        }
        // Goes on from the declared length, not from the NUL that stopped the loop.
        offset = aligned(textEnd);
    } else {
        node.value = bytes.mid(offset, valueLength);
        offset = aligned(offset + valueLength);
    }
    while (offset + 6 <= end) {
        node.children.push_back(readNode(bytes, offset));
        // A child's length leaves out the padding after it, so the next sibling is found by
        // rounding up.
        offset = aligned(offset + at16(bytes, offset));
    }
    return node;
}

// Returns the first match whatever its language, or null. The pointer leads into the vector and
// holds only while that is unchanged.
const Resource* find(const std::vector<Resource>& resources, std::uint32_t type, std::uint32_t id) {
    for (const Resource& resource : resources)
        if (resource.type == type && resource.id == id)
            return &resource;
    return nullptr;
}

constexpr std::uint32_t Icon = 3;
constexpr std::uint32_t IconGroup = 14;
constexpr std::uint32_t Version = 16;
constexpr std::uint32_t Manifest = 24;
// 1033 is 0x0409, the language that the version block's table key and Translation value name too.
constexpr std::uint32_t EnglishUnitedStates = 1033;
constexpr std::uint32_t Neutral = 0;

} // namespace

class tst_ResourceScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void resourcesByTypeIdAndLanguage();
    void manifestAsksForCommonControls6();
    void manifestSettings_data();
    void manifestSettings();
    void versionBlock();
    void iconIsTheDrawnOne();

private:
    // Filled once by initTestCase and only read afterwards, so the pointers find returns stay
    // valid through each test.
    std::vector<Resource> resources_;
};

// Qt Test runs this before the other tests and skips them if it fails.
void tst_ResourceScript::initTestCase() {
    resources_ = readResources(fileContents(QStringLiteral(FERNWICK_RES)));
    QVERIFY(!resources_.empty());
}

void tst_ResourceScript::resourcesByTypeIdAndLanguage() {
    using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    std::vector<Key> keys;
    for (const Resource& resource : resources_)
        keys.emplace_back(resource.type, resource.id, resource.language);
    // Sorting frees the comparison from the order in which the resource compiler wrote the
    // entries; the expected list must therefore be ascending too. Whole lists are compared, so an
    // extra or repeated resource fails as well.
    std::sort(keys.begin(), keys.end());
    const std::vector<Key> expected{
        {Icon, 30001, Neutral},
        {IconGroup, 1, Neutral},
        {Version, 1, EnglishUnitedStates},
        {Manifest, 1, EnglishUnitedStates},
    };
    QCOMPARE(keys, expected);
}

void tst_ResourceScript::manifestAsksForCommonControls6() {
    const Resource* manifest = find(resources_, Manifest, 1);
    QVERIFY(manifest != nullptr);

    QXmlStreamReader xml(manifest->data);
    std::vector<QXmlStreamAttributes> identities;
    QStringList path;
    QString description;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (xml.name() == QStringLiteral("assemblyIdentity"))
                identities.push_back(xml.attributes());
            // readElementText stops on the closing tag, so the end-element check below takes this
            // element off the path in the same turn.
            if (xml.name() == QStringLiteral("description"))
                description = xml.readElementText();
        }
        if (xml.isEndElement())
            path.removeLast();
    }
    // atEnd is also true after a parse error, so only this tells a whole document from a broken
    // one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Must come before the indexing below. The identities are in document order: the program's
    // own, then that of the library it depends on.
    QCOMPARE(identities.size(), 2u);

    const QXmlStreamAttributes& own = identities[0];
    QCOMPARE(own.value("version"), QStringLiteral("1.0.0.0"));
    QCOMPARE(own.value("processorArchitecture"), QStringLiteral(FERNWICK_MANIFEST_ARCHITECTURE));
    QCOMPARE(own.value("type"), QStringLiteral("win32"));
    QVERIFY(!own.value("name").isEmpty());
    QVERIFY(!description.isEmpty());

    const QXmlStreamAttributes& controls = identities[1];
    QCOMPARE(controls.value("name"), QStringLiteral("Microsoft.Windows.Common-Controls"));
    QCOMPARE(controls.value("version"), QStringLiteral("6.0.0.0"));
    QCOMPARE(controls.value("processorArchitecture"),
             QStringLiteral(FERNWICK_MANIFEST_ARCHITECTURE));
    QCOMPARE(controls.value("language"), QStringLiteral("*"));
    QCOMPARE(controls.value("type"), QStringLiteral("win32"));
    QCOMPARE(controls.value("publicKeyToken"), QStringLiteral("6595b64144ccf1df"));
}

void tst_ResourceScript::manifestSettings_data() {
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    const QString windows2005 = QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    const QString windows2016 = QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");
    const QString windows2019 = QStringLiteral("http://schemas.microsoft.com/SMI/2019/WindowsSettings");
    QTest::newRow("per-monitor DPI, Windows 8.1") << windows2005 << "dpiAware" << "true/pm";
    QTest::newRow("per-monitor DPI, Windows 10") << windows2016 << "dpiAwareness" << "PerMonitorV2";
    QTest::newRow("UTF-8 code page") << windows2019 << "activeCodePage" << "UTF-8";
}

// Each setting once, in its own namespace, inside application/windowsSettings:
// Windows ignores one that is misspelt or misplaced without a word.
void tst_ResourceScript::manifestSettings() {
    QFETCH(QString, space);
    QFETCH(QString, element);
    QFETCH(QString, text);
    const Resource* manifest = find(resources_, Manifest, 1);
    QVERIFY(manifest != nullptr);

    QXmlStreamReader xml(manifest->data);
    QStringList path;
    QStringList found;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A right name in a wrong namespace is passed over, which leaves found empty and fails
            // the last comparison.
            if (xml.name() == element && xml.namespaceUri() == space) {
                QCOMPARE(path.join(u'/'), QStringLiteral("assembly/application/windowsSettings"));
                found << xml.readElementText();
                // The matched element was never put on the path, and the reader now stands on its
                // closing tag. Without this jump the check below would remove its parent instead.
                continue;
            }
            path << xml.name().toString();
        }
        if (xml.isEndElement())
            path.removeLast();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Comparing lists checks the count along with the text: a missing setting gives none, a
    // repeated one gives two.
    QCOMPARE(found, QStringList{text});
}

void tst_ResourceScript::versionBlock() {
    const Resource* version = find(resources_, Version, 1);
    QVERIFY(version != nullptr);
    const VersionNode root = readNode(version->data, 0);
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));

    // The fixed part: signature, structure version, file and product version
    // 1.1.0.0, no flags, 32-bit Windows, an application, no date.
    const QByteArray& fixed = root.value;
    // Checked first, since the reads below reach up to byte 52.
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(at32(fixed, 0), 0xFEEF04BDu);
    // Each version is two 32-bit numbers of two 16-bit parts, the higher part first: 0x00010001 is
    // 1.1, and the 0 after it adds .0.0.
    QCOMPARE(at32(fixed, 8), 0x00010001u);
    QCOMPARE(at32(fixed, 12), 0u);
    QCOMPARE(at32(fixed, 16), 0x00010001u);
    QCOMPARE(at32(fixed, 20), 0u);
    QCOMPARE(at32(fixed, 28), 0u);
    QCOMPARE(at32(fixed, 32), 4u);
    QCOMPARE(at32(fixed, 36), 1u);
    QCOMPARE(at32(fixed, 40), 0u);
    QCOMPARE(at32(fixed, 44), 0u);
    QCOMPARE(at32(fixed, 48), 0u);

    QCOMPARE(root.children.size(), 2u);
    const VersionNode& stringInfo = root.children[0];
    QCOMPARE(stringInfo.key, QStringLiteral("StringFileInfo"));
    QCOMPARE(stringInfo.children.size(), 1u);
    const VersionNode& table = stringInfo.children[0];
    // The key is language 0409 and code page 04B0 in hex digits, compared without regard to their
    // case.
    QCOMPARE(table.key.toUpper(), QStringLiteral("040904B0"));
    QStringList strings;
    for (const VersionNode& entry : table.children)
        strings << entry.key + u'=' + entry.text;
    // The order of the entries counts here. The version texts read 1.01, while the fixed part
    // holds 1.1.0.0.
    QCOMPARE(strings, (QStringList{
                          "CompanyName=The Fernwick developers",
                          "ProductName=Fernwick",
                          "FileVersion=1.01",
                          "ProductVersion=1.01",
                          "InternalName=Fernwick",
                          "OriginalFilename=Fernwick.exe",
                      }));

    const VersionNode& varInfo = root.children[1];
    QCOMPARE(varInfo.key, QStringLiteral("VarFileInfo"));
    QCOMPARE(varInfo.children.size(), 1u);
    QCOMPARE(varInfo.children[0].key, QStringLiteral("Translation"));
    // The same pair as the table's key, as two little-endian 16-bit numbers: 09 04 is 0x0409, b0
    // 04 is 0x04B0.
    QCOMPARE(varInfo.children[0].value, QByteArray::fromHex("0904b004"));
}

// Compares image and group byte for byte with the stored files. A group refers to its images by
// id, so a new id for the icon changes the group's bytes as well as the lookup.
void tst_ResourceScript::iconIsTheDrawnOne() {
    const Resource* image = find(resources_, Icon, 30001);
    const Resource* group = find(resources_, IconGroup, 1);
    QVERIFY(image != nullptr);
    QVERIFY(group != nullptr);
    QCOMPARE(image->data,
             fileContents(QStringLiteral(FERNWICK_ICON_DIR "/fernwick-icon-image.bin")));
    QCOMPARE(group->data,
             fileContents(QStringLiteral(FERNWICK_ICON_DIR "/fernwick-icon-group.bin")));
}

// The tests read only bytes and XML, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_ResourceScript)
#include "tst_ResourceScript.moc"
