// Every handler of the program runs inside the boundary of platform/ui/Handlers.h, so that no
// exception unwinds through Qt's frames (Qt's libraries are built without exceptions). In src/:
//
//   - a signal is connected through ui::connect, never QObject::connect;
//   - an event override or filter of a window or control (the handlers Qt calls: ...Event,
//     event, eventFilter, done, accept, reject, setVisible) is a function-try-block whose
//     handler calls ui::handlerFailed();
//   - nothing is queued to run later but through ui::runLater (no QTimer::singleShot or
//     QMetaObject::invokeMethod with work of its own).
//
// The few that provably never reach the database nor throw (painting, laying out, the boundary's
// own machinery and a header for bare Qt programs) are named below, each with its reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace {

// One exemption from the check: a file path relative to src/ and a name, both compared as exact
// strings, with the reason kept only for the reader.
struct BoundaryException {
    QString file;       // relative to src/
    QString function;   // as defined: "Class::name", or "name" for a definition in a class body
    const char* reason;
};

// For the connect and singleShot entries the name is the called function, which exempts every such
// call in that file; for the others it is the definition as the checker builds it, so a class-body
// definition like frmSearchPatient.cpp's unqualified paintEvent needs its own entry beside the
// qualified one.
const QList<BoundaryException> kOutsideTheBoundary{
    {QStringLiteral("platform/ui/Handlers.h"), QStringLiteral("connect"), "the boundary itself"},
    {QStringLiteral("platform/reports/printmodule/PrintModule.cpp"), QStringLiteral("connect"),
     "the print module knows Qt alone; newPrintPreview hands it a paint that runs as a handler"},
    {QStringLiteral("platform/ui/FirstWindowExit.h"), QStringLiteral("eventFilter"),
     "a header for bare Qt programs too: ends the process at the first window shown"},
    {QStringLiteral("platform/ui/LockWaitNotice.cpp"), QStringLiteral("eventFilter"),
     "holds events back while a statement waits; runs no handler"},
    {QStringLiteral("platform/ui/WindowHost.cpp"), QStringLiteral("eventFilter"), "ends a modal loop when its window hides"},
    {QStringLiteral("platform/ui/FlexGrid.cpp"), QStringLiteral("eventFilter"), "paints the grid's corner heading"},
    {QStringLiteral("platform/security/FailedTries.cpp"), QStringLiteral("singleShot"), "ends a local wait loop"},
    {QStringLiteral("shell/frmStandBy.cpp"), QStringLiteral("frmStandBy::keyPressEvent"), "answers no key"},
    {QStringLiteral("platform/ui/CaptionButton.cpp"), QStringLiteral("CaptionButton::paintEvent"), "paints"},
    {QStringLiteral("platform/agent/Balloon.cpp"), QStringLiteral("Balloon::paintEvent"), "paints"},
    {QStringLiteral("platform/agent/Character.cpp"), QStringLiteral("Character::paintEvent"), "paints"},
    {QStringLiteral("platform/agent/Character.cpp"), QStringLiteral("Character::moveEvent"), "keeps its balloon beside it"},
    {QStringLiteral("patients/frmSearchPatient.cpp"), QStringLiteral("paintEvent"), "paints"},
    {QStringLiteral("patients/frmSearchPatient.cpp"), QStringLiteral("frmSearchPatient::paintEvent"), "paints"},
    {QStringLiteral("patients/frmSearchPatient.cpp"), QStringLiteral("frmSearchPatient::resizeEvent"), "lays out"},
    {QStringLiteral("reporting/frmReport.cpp"), QStringLiteral("frmReport::resizeEvent"), "lays out"},
    {QStringLiteral("reporting/frmReportviewer.cpp"), QStringLiteral("frmReportviewer::resizeEvent"), "lays out"},
    {QStringLiteral("platform/ui/FlexGrid.cpp"), QStringLiteral("FlexGrid::resizeEvent"),
     "widens the fitted columns to the rows in view"},
    {QStringLiteral("platform/ui/FlexGrid.cpp"), QStringLiteral("FlexGrid::showEvent"),
     "widens the fitted columns to the rows in view"},
};

bool outsideByRight(const QString& file, const QString& function)
{
    return std::any_of(kOutsideTheBoundary.begin(), kOutsideTheBoundary.end(),
                       [&](const BoundaryException& a) { return a.file == file && a.function == function; });
}

// The source with its comments, string and character literals blanked out (lines and offsets
// kept), so that only code is searched.
QString codeWithoutText(const QString& source)
{
    // A copy of the same length, blanked in place, so that every offset found in it is also an
    // offset of the source.
    QString out = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    // Newlines survive blanking, so lineAt counts the same lines in the blanked copy as in the
    // file.
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            // A line comment ends before its newline; on the last line without one it runs to the
            // end.
            qsizetype end = source.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            // An unclosed block comment blanks the rest of the file.
            qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == u'R' && i + 2 < n && source.at(i + 1) == u'"') {
            // A raw string: R"delimiter( ... )delimiter"
            const qsizetype open = source.indexOf(u'(', i + 2);
            // The delimiter is the text between the quote and the opening parenthesis: for
            // R"x(a)x" the closing text is )x" and everything after the R up to it is blanked.
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = source.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            blank(i + 1, end);
            i = end;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source.at(i - 1).isDigit()))) {
            qsizetype k = i + 1;
            // A backslash skips the escaped character too, so an escaped quote does not end the
            // literal; the quotes themselves stay and only their contents are blanked.
            while (k < n && source.at(k) != c)
                k += source.at(k) == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

int lineAt(const QString& text, qsizetype at)
{
    // Lines are counted from 1: an offset on the first line gives 1.
    return int(text.left(at).count(u'\n')) + 1;
}

// The offset of the brace that closes the one at `open`.
qsizetype braceClosing(const QString& code, qsizetype open)
{
    // Depth starts at zero and the brace at `open` raises it to one, so the matching brace is the
    // one that brings it back to zero; braces inside comments and strings are already blanked and
    // never count.
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == u'{')
            ++depth;
        else if (code.at(i) == u'}' && --depth == 0)
            return i;
    }
    // -1 when the braces never balance, which the callers take as no body found.
    return -1;
}

// What one file does against the boundary, one line each ("file:line: what").
QStringList boundaryFaults(const QString& file, const QString& source)
{
    QStringList found;
    const QString code = codeWithoutText(source);

    // Connections.
    static const QRegularExpression connect(QStringLiteral(R"((?<![\w>.:])connect\s*\(|\bQObject::connect\s*\()"));
    for (auto m = connect.globalMatch(code); m.hasNext();) {
        const auto hit = m.next();
        if (!outsideByRight(file, QStringLiteral("connect")))
            found << QStringLiteral("%1:%2: a signal connected around ui::connect").arg(file).arg(lineAt(code, hit.capturedStart()));
    }

    // Work queued around ui::runLater.
    static const QRegularExpression queued(QStringLiteral(R"(\b(singleShot|invokeMethod)\s*\()"));
    for (auto m = queued.globalMatch(code); m.hasNext();) {
        const auto hit = m.next();
        // The exemption is looked up by the matched name, singleShot or invokeMethod, not by the
        // enclosing function.
        if (!outsideByRight(file, hit.captured(1)))
            found << QStringLiteral("%1:%2: work queued around ui::runLater").arg(file).arg(lineAt(code, hit.capturedStart()));
    }

    // Handler overrides: each definition (its parameter list followed by its body or `try`).
    static const QRegularExpression definition(QStringLiteral(
        R"(\b((?:\w+::)*)(\w+Event|event|eventFilter|done|accept|reject|setVisible)\s*\(((?:[^()]|\([^()]*\))*)\)\s*)"
        R"((?:const\s*)?(?:override\s*)?(?:final\s*)?(\{|try\b))"));
    // With no multiline option, ^ is the start of the text after the try body, so only the first
    // catch clause is seen, and it must be catch (...): a clause for one error type fails the
    // match.
    static const QRegularExpression told(QStringLiteral(R"(^\s*catch\s*\(\s*\.\.\.\s*\)\s*\{)"));
    for (auto m = definition.globalMatch(code); m.hasNext();) {
        const auto hit = m.next();
        // For example "frmX::keyPressEvent" out of the file, or plain "eventFilter" from a class
        // body.
        const QString function = hit.captured(1) + hit.captured(2);
        if (outsideByRight(file, function))
            continue;
        const QString where = QStringLiteral("%1:%2: %3").arg(file).arg(lineAt(code, hit.capturedStart())).arg(function);
        if (hit.captured(4) != QLatin1String("try")) {
            found << where + QStringLiteral(" runs outside the boundary (no function-try-block)");
            continue;
        }
        // For a function-try-block this is the opening brace of the try body.
        const qsizetype open = code.indexOf(u'{', hit.capturedEnd());
        const qsizetype close = open < 0 ? -1 : braceClosing(code, open);
        const QString after = close < 0 ? QString() : code.mid(close + 1);
        const auto handler = told.match(after);
        // capturedEnd is just past the catch's brace within `after`; one back is the brace, and
        // close + 1 turns it into an offset of `code`: with close 40 and a 14-character match, the
        // brace is at 54.
        const qsizetype handlerOpen = handler.hasMatch() ? close + 1 + handler.capturedEnd() - 1 : -1;
        const qsizetype handlerClose = handlerOpen < 0 ? -1 : braceClosing(code, handlerOpen);
        // Only the catch body is searched, so a ui::handlerFailed( elsewhere in the file does not
        // count.
        if (handlerClose < 0 || !code.mid(handlerOpen, handlerClose - handlerOpen).contains(QLatin1String("ui::handlerFailed(")))
            found << where + QStringLiteral(" catches without telling through ui::handlerFailed()");
    }
    return found;
}

QString boundarySources()
{
    // The source root comes from the environment; if the variable is empty, QDir's path is the
    // current folder.
    return QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("src"));
}

} // namespace

class TestHandlerBoundary : public QObject {
    Q_OBJECT
private slots:
    void everyHandlerRunsInsideTheBoundary()
    {
        const QDir root(boundarySources());
        // Guards against scanning a wrong or empty folder, where no file would be found and the
        // test would pass with nothing checked.
        QVERIFY2(root.exists(QStringLiteral("platform/ui/Handlers.h")), qPrintable(root.path()));
        QStringList found;
        QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The relative path has the same form as the exemption entries' file field, so
            // outsideByRight can match it.
            const QString file = root.relativeFilePath(it.next());
            QFile source(root.filePath(file));
            QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
            found << boundaryFaults(file, QString::fromUtf8(source.readAll()));
        }
        // All files are scanned before failing, so one run reports every fault with its count.
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 handlers outside the boundary:\n").arg(found.size())
                                             + found.join(QLatin1Char('\n'))));
    }

    // Every exception to the rule still names a file and a definition that exist.
    void everyExceptionIsStillThere()
    {
        const QDir root(boundarySources());
        for (const BoundaryException& a : kOutsideTheBoundary) {
            QFile source(root.filePath(a.file));
            QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(a.file));
            // Only the last part of the name and an opening parenthesis are searched in the code,
            // so an entry still passes while that name appears anywhere in its file outside
            // comments and strings.
            const QString name = a.function.section(QStringLiteral("::"), -1);
            QVERIFY2(codeWithoutText(QString::fromUtf8(source.readAll())).contains(name + u'('),
                     qPrintable(a.file + QStringLiteral(": ") + a.function));
        }
    }

    // Each snippet goes in under a path that no exemption names, so every match counts.
    void theCheckerTellsEachWayAround_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("faults");
        QTest::newRow("connect in a window") << "void frmX::build() { connect(cmdSave, &QPushButton::clicked, this, &frmX::save); }" << 1;
        QTest::newRow("QObject::connect") << "void f() { QObject::connect(a, &A::changed, b, [] {}); }" << 1;
        QTest::newRow("ui::connect") << "void frmX::build() { ui::connect(cmdSave, &QPushButton::clicked, this, &frmX::save); }" << 0;
        // The arrow before connect keeps it out of the match.
        QTest::newRow("another object's connect") << "void f() { auto c = env->connect(info); }" << 0;
        QTest::newRow("a word in a comment or a text")
            << "// connect(a, b)\nvoid f() { show(\"connect(\"); /* connect( */ }" << 0;
        QTest::newRow("an override with a plain body") << "void frmX::closeEvent(QCloseEvent* e)\n{\n    save();\n}\n" << 1;
        QTest::newRow("an override in a class body") << "class A { bool eventFilter(QObject*, QEvent*) override { return f(); } };" << 1;
        QTest::newRow("a function-try-block that tells")
            << "bool frmX::eventFilter(QObject* w, QEvent* e)\ntry {\n    return f();\n} catch (...) {\n    return ui::handlerFailed();\n}\n" << 0;
        QTest::newRow("a function-try-block that swallows")
            << "void frmX::keyPressEvent(QKeyEvent* e)\ntry {\n    f();\n} catch (...) {\n}\n" << 1;
        // The clause catches one error type only, so the catch (...) the checker looks for is
        // missing and the override counts as a fault.
        QTest::newRow("a function-try-block for database errors alone")
            << "void frmX::showEvent(QShowEvent*)\ntry {\n    f();\n} catch (const db::DbError&) {\n    ui::handlerFailed();\n}\n" << 1;
        // The call of the base ends in a semicolon and is not taken for a definition; only the
        // outer override is checked.
        QTest::newRow("a call of the base's handler")
            << "void frmX::keyPressEvent(QKeyEvent* e)\ntry {\n    QDialog::keyPressEvent(e);\n} catch (...) {\n    ui::handlerFailed();\n}\n" << 0;
        QTest::newRow("a declaration") << "class A { void closeEvent(QCloseEvent* event) override; };" << 0;
        QTest::newRow("a queued lambda") << "void f() { QTimer::singleShot(0, this, [] { save(); }); }" << 1;
        QTest::newRow("an invoked method") << "void f() { QMetaObject::invokeMethod(this, \"save\"); }" << 1;
    }
    void theCheckerTellsEachWayAround()
    {
        QFETCH(QString, source);
        QFETCH(int, faults);
        // The count alone is compared; the texts found are printed when it differs.
        const QStringList found = boundaryFaults(QStringLiteral("subsystem/frmX.cpp"), source);
        QVERIFY2(found.size() == faults, qPrintable(found.join(QLatin1Char('\n'))));
    }
};

// QTEST_MAIN builds an ordinary application, without the program's guard of the other tests.
QTEST_MAIN(TestHandlerBoundary)
#include "tst_handler_boundary.moc"
