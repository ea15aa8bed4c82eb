// What velmor_sqlschema decides for the DBA's scripts, run on a small source tree of its own: where
// each contract item comes from and which subsystems use it, what a missing item may stop, the
// grants each table gets (the writes the program sends to it, and only the columns it reads of a
// password master), and the hospital's procedures compared as signatures.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace dbascripts {

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("VELMOR_SOURCE_DIR"));
}

bool put(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of a generated file that start with `start`, tabs kept.
QStringList linesStarting(const QString& text, const QString& start)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            out << line;
    return out;
}

} // namespace dbascripts


class tst_dbascripts : public QObject {
    Q_OBJECT
    QTemporaryDir m_source;
    QTemporaryDir m_out;
    QString m_contract, m_check, m_rights;

private slots:
    // A source tree: a charge window that updates a room's description, a sign-in that reads two
    // columns of the password master (and names another column in a statement of its own), a
    // report file over a table that only a hospital procedure fills, and a call of a hospital
    // procedure whose last argument may be left out.
    void initTestCase()
    {
        const QDir src(m_source.path());
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("src/charges/Rooms.cpp")),
                    QStringLiteral("void rename(db::Connection& c) {\n"
                                   "    c.execute(QStringLiteral(\"update BUILD_FILE..tbCoRoom set Description = ? where RoomID = ?\"), {});\n"
                                   "    c.callProcedure(QStringLiteral(\"CLINICAL_AREA..List_All_VelmorCharges\"), {a, b});\n}\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("src/shell/Names.cpp")),
                    QStringLiteral("QString name(db::Connection& c) {\n"
                                   "    const QString first = c.openRecordset(QStringLiteral(\"select EmployeeID, LastName\"\n"
                                   "        \" from PASSWORD..tbpasswordmaster where EmployeeID = ?\"), {}).text(0);\n"
                                   "    const QString Position = QStringLiteral(\"-\");\n"
                                   "    return first + Position;\n}\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("Reports/Diet.RPT")),
                    QStringLiteral("velmor-report 1\ntable Diets\n  location CLINICAL_AREA.dbo.tbNurseDietList\n  column Diet text\nend\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-objects.txt")),
                    QStringLiteral("BUILD_FILE..tbCoRoom\nPASSWORD..tbpasswordmaster\nCLINICAL_AREA..tbNurseDietList\n"
                                   "CLINICAL_AREA..List_All_VelmorCharges\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-procedures.tsv")),
                    QStringLiteral("CLINICAL_AREA..List_All_VelmorCharges\tvarchar varchar(10) datetime\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/hospital-documented.txt")),
                    QStringLiteral("BUILD_FILE..tbCoRoom\nBUILD_FILE..tbCoRoom.RoomID\nPASSWORD..tbpasswordmaster\n")));
        QVERIFY(dbascripts::put(src.filePath(QStringLiteral("sql/test-server/ledger.sql")),
                    dbascripts::read(QDir(dbascripts::sourceDir()).filePath(QStringLiteral("sql/test-server/ledger.sql")))));
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QDir(QString::fromLocal8Bit(qgetenv("VELMOR_BIN_DIR"))).filePath(QStringLiteral("velmor_sqlschema")),
                   {m_source.path(), m_out.path()});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        const QDir out(m_out.path());
        m_contract = dbascripts::read(out.filePath(QStringLiteral("sql/contract.tsv")));
        m_check = dbascripts::read(out.filePath(QStringLiteral("sql/check.sql")));
        m_rights = dbascripts::read(out.filePath(QStringLiteral("sql/rights.sql")));
        QVERIFY(!m_contract.isEmpty() && !m_check.isEmpty() && !m_rights.isEmpty());
    }

    // Every table and column says where it comes from and which subsystems use it; a column that no
    // program source names is not the program's need.
    void itemsSayWhereTheyComeFrom_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("line");
        QTest::newRow("documented table") << "table\tBUILD_FILE\ttbCoRoom\t" << "table\tBUILD_FILE\ttbCoRoom\t\t\thospital\tdocumented\tcharges";
        QTest::newRow("documented column") << "column\tBUILD_FILE\ttbCoRoom\tRoomID\t"
                                           << "column\tBUILD_FILE\ttbCoRoom\tRoomID\tvarchar(10)\thospital\tdocumented\tcharges";
        QTest::newRow("column the program needs") << "column\tBUILD_FILE\ttbCoRoom\tDescription\t"
                                                  << "column\tBUILD_FILE\ttbCoRoom\tDescription\tvarchar(50)\thospital\tneeded\tcharges";
        QTest::newRow("column no program source names") << "column\tBUILD_FILE\ttbCoRoom\tRoomClassID\t" << "";
        QTest::newRow("a report's table only the stand-in fills")
            << "table\tCLINICAL_AREA\ttbNurseDietList\t" << "table\tCLINICAL_AREA\ttbNurseDietList\t\t\thospital\tstand-in\treports";
        QTest::newRow("its column") << "column\tCLINICAL_AREA\ttbNurseDietList\tDiet\t"
                                    << "column\tCLINICAL_AREA\ttbNurseDietList\tDiet\tvarchar(50)\thospital\tstand-in\treports";
        QTest::newRow("its unnamed column") << "column\tCLINICAL_AREA\ttbNurseDietList\tPatientName\t" << "";
        QTest::newRow("hospital procedure") << "procedure\tCLINICAL_AREA\tList_All_VelmorCharges\t"
                                            << "procedure\tCLINICAL_AREA\tList_All_VelmorCharges\t\t\thospital\tdocumented\tcharges";
    }
    void itemsSayWhereTheyComeFrom()
    {
        QFETCH(QString, item);
        QFETCH(QString, line);
        const QStringList found = dbascripts::linesStarting(m_contract, item);
        QCOMPARE(found.join(QLatin1Char('\n')), line);
    }

    // A missing item stops the install only when the program's own statements and scripts need it:
    // the stand-in's report table is listed and never refused.
    void onlyWhatTheProgramNeedsStopsTheInstall_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("documented table") << "('table', 'BUILD_FILE', 'tbCoRoom', NULL, NULL, NULL, 'hospital', 1)";
        QTest::newRow("needed column") << "('column', 'BUILD_FILE', 'tbCoRoom', 'Description', 'varchar(50)', NULL, 'hospital', 1)";
        QTest::newRow("stand-in table") << "('table', 'CLINICAL_AREA', 'tbNurseDietList', NULL, NULL, NULL, 'hospital', 0)";
        QTest::newRow("stand-in column") << "('column', 'CLINICAL_AREA', 'tbNurseDietList', 'Diet', 'varchar(50)', NULL, 'hospital', 0)";
    }
    void onlyWhatTheProgramNeedsStopsTheInstall()
    {
        QFETCH(QString, row);
        QVERIFY2(m_check.contains(QStringLiteral("INSERT INTO @expected VALUES ") + row), qPrintable(row));
        QVERIFY(m_check.contains(QLatin1String("'missing ' + e.Kind + ' ' + e.DatabaseName + '..' + e.ObjectName + isnull('.' + e.MemberName, ''), e.Blocks")));
    }

    // A hospital procedure is a signature: the fewest arguments the program passes on its own row,
    // each parameter's kind by position; its parameters' names are never matched with the server's.
    void proceduresAreSignatures()
    {
        QVERIFY2(m_check.contains(QLatin1String("INSERT INTO @expected VALUES ('procedure', 'CLINICAL_AREA', 'List_All_VelmorCharges', NULL, NULL, 2, 'hospital', 1)")),
                 qPrintable(dbascripts::linesStarting(m_check, QStringLiteral("INSERT INTO @expected VALUES ('procedure'")).join(QLatin1Char('\n'))));
        QVERIFY(m_check.contains(QLatin1String("'parameter', 'CLINICAL_AREA', 'List_All_VelmorCharges', '@Station', 'datetime', 3, 'hospital', 1)")));
        // Nothing of the server's is joined by a parameter's name.
        static const QRegularExpression byName(QStringLiteral("ParameterName\\s*=|=\\s*\\w+\\.ParameterName|Kind\\s*=\\s*'parameter'[^\\n]*MemberName\\s*="));
        QVERIFY2(!byName.match(m_check).hasMatch(), qPrintable(byName.match(m_check).captured(0)));
        static const QRegularExpression foundParameters(QStringLiteral("SELECT ''parameter''"));
        QVERIFY(!foundParameters.match(m_check).hasMatch());
        // Each argument's kind and each default the program relies on (error 201 otherwise); a length
        // only where the contract gives one, and listed.
        QVERIFY(m_check.contains(QLatin1String("the call would fail (error 201)', 1")));
        QVERIFY(m_check.contains(QLatin1String("a.TypeName LIKE '%(%'")));
        QVERIFY(m_check.contains(QLatin1String("'); the program expects ' + a.TypeName, 0")));
        // The defaults are read from the definition, the base types through system_type_id, synonyms resolved.
        QVERIFY(m_check.contains(QLatin1String("LEFT JOIN sys.sql_modules m ON m.object_id = p.object_id")));
        QVERIFY(m_check.contains(QLatin1String("JOIN sys.types b ON b.user_type_id = p.system_type_id")));
        QVERIFY(m_check.contains(QLatin1String("t.user_type_id = c.system_type_id")));
        QVERIFY(m_check.contains(QLatin1String("FROM sys.synonyms s")));
    }

    // Each table gets the writes the program sends to it and no other; a password master is read by
    // the columns the program's statements on it name.
    void grantsPerVerb_data()
    {
        QTest::addColumn<QString>("grant");
        QTest::addColumn<bool>("present");
        QTest::newRow("the update the window sends") << "GRANT UPDATE ON dbo.tbCoRoom TO VelmorProgram\n" << true;
        QTest::newRow("the writes it never sends, revoked") << "REVOKE INSERT, DELETE ON dbo.tbCoRoom FROM VelmorProgram\n" << true;
        QTest::newRow("no insert") << "GRANT INSERT" << false;
        QTest::newRow("no delete") << "GRANT DELETE" << false;
        QTest::newRow("password master by column")
            << "REVOKE SELECT ON dbo.tbpasswordmaster FROM VelmorProgram, VelmorReporting\n"
               "GRANT SELECT ON dbo.tbpasswordmaster (EmployeeID, LastName) TO VelmorProgram, VelmorReporting\n"
            << true;
        QTest::newRow("not the whole password master") << "GRANT SELECT ON dbo.tbpasswordmaster TO" << false;
        QTest::newRow("a report table read whole") << "GRANT SELECT ON dbo.tbNurseDietList TO VelmorProgram, VelmorReporting\n" << true;
    }
    void grantsPerVerb()
    {
        QFETCH(QString, grant);
        QFETCH(bool, present);
        QVERIFY2(m_rights.contains(grant) == present, qPrintable(m_rights));
    }
};

QTEST_MAIN(tst_dbascripts)
#include "tst_dbascripts.moc"
