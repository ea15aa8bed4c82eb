// A settings file's lines have a length no setting reaches: a longer line is refused at once, naming it, and
// nothing of it is shown or used (a megabyte of a folder's name reached the message that named the folder).
#include "platform/text/SettingsFile.h"
#include <QTest>

class TestSettingsFile : public QObject {
    Q_OBJECT
    static text::SettingsLayout layout()
    {
        using Kind = text::SettingsKey::Kind;
        return {{QStringLiteral("Database"),
                 {{QStringLiteral("Folder"), Kind::Text, {}}, {QStringLiteral("ConnectionString"), Kind::WholeLine, {}}}}};
    }

private slots:
    void overLongLinesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("folder");    // what is read, when the file is
        QTest::addColumn<QString>("problem");   // what the refusal says, when it is refused
        const int limit = text::SettingsFile::MaxLineLength;
        const QString longest = QString(limit - 7, QLatin1Char('f'));   // "Folder=" and the name: the limit
        QTest::newRow("a line of the limit's length") << "[Database]\nFolder=" + longest.toUtf8() + "\n" << longest << "";
        QTest::newRow("a character more") << "[Database]\nFolder=" + longest.toUtf8() + "g\n" << ""
                                          << QStringLiteral("line 2 is longer than %1 characters").arg(limit);
        QTest::newRow("letters of two bytes: the limit counts characters")
            << "[Database]\nFolder=" + QString(limit - 7, QChar(0xE9)).toUtf8() + "\n" << QString(limit - 7, QChar(0xE9)) << "";
        QTest::newRow("a megabyte on one line") << "[Database]\n; a note\nConnectionString=" + QByteArray(1 << 20, 'a') + "\n" << ""
                                                << QStringLiteral("line 3 is longer than %1 characters").arg(limit);
        QTest::newRow("a megabyte of comment") << "[Database]\n;" + QByteArray(1 << 20, ' ') + "\n" << ""
                                               << QStringLiteral("line 2 is longer than %1 characters").arg(limit);
        QString utf16 = QStringLiteral("[Database]\r\nFolder=") + QString(limit, QLatin1Char('u')) + QStringLiteral("\r\n");
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2) << ""
                                << QStringLiteral("line 2 is longer than %1 characters").arg(limit);
    }
    void overLongLinesAreRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, folder);
        QFETCH(QString, problem);
        try {
            const text::SettingsFile read = text::SettingsFile::parse(file, layout(), QStringLiteral("/station/user-component.ini"));
            QVERIFY2(problem.isEmpty(), "read");
            QCOMPARE(read.value(QStringLiteral("Database/Folder")), folder);
        } catch (const text::SettingsFileError& e) {
            QCOMPARE(e.message().section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("The settings file /station/user-component.ini cannot be used: %1.").arg(problem));
            QVERIFY(!e.message().contains(QLatin1String("aaaa")) && !e.message().contains(QLatin1String("uuuu")));
        }
        // How long a megabyte takes is bench_settings_file's to say.
    }
};

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
