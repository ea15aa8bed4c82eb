#!/usr/bin/env node
// Reads the statement log that the program writes under VELMOR_SQL_LOG and checks every
// distinct statement the program sent as SQL Server would receive it:
//   - it parses with a T-SQL grammar (the '?' markers read as @p1, @p2, ...);
//   - it holds nothing a grammar lets through but the server refuses (a database-qualified
//     name with one dot, SQLite's functions, LIMIT, ||, INSERT OR, double-quoted strings,
//     date literals outside datetime's range);
//   - every table, procedure and function it names is one the hospital's databases hold
//     (the list given with --names) or one that the scripts in --scripts create;
//   - it holds nothing SQL Server 2016 SP1 does not run: an unqualified function outside T-SQL's
//     built-in functions, true or false as a value, boolean as a type, a table named without
//     its database;
//   - against the contract (--contract, sql/contract.tsv): every table it names is there; every
//     column it names exists in its table (where the check can tell which table: qualified
//     columns, statements on one table; what it cannot resolve is counted and reported); every
//     procedure call passes as many arguments as the procedure takes; every value is bound with
//     a type the column or parameter takes (the log records each value's type, never the value):
//     text for a number is refused (error 8114 on a server), and a number for text (the server
//     writes the number as text itself: a float to 6 digits); text where the contract says
//     date-time is refused, or only reported with --text-dates report-only; a varchar key of the
//     contract's textkey lines compared with a marker must have the marker cast to varchar, and
//     is never compared inside a function (ltrim(HospNum) = ?) nor with an N'...' literal;
//   - it runs on a server as on the stand-in: no temporary table, no date literal written day
//     first, no column without its table in a query over several tables, no procedure called
//     without its database;
//   - against the rights (--scripts' rights.sql): the program's role is granted every write
//     (INSERT, UPDATE, DELETE) a statement sends to a table, and a table granted by column is
//     read by those columns alone, never with *.
//   - every batch compiles as the server compiles it: no variable declared twice or used before its
//     declaration, no CREATE PROCEDURE, FUNCTION, VIEW, TRIGGER or SCHEMA after another statement of
//     its batch (a lost GO), no label declared twice and no GOTO to a label the batch lacks, no ORDER
//     BY without TOP, OFFSET or FOR in a view, an inline function, a derived table, a subquery or a
//     common table expression.
// The scripts are checked the same way, each problem named by its script, its line and its batch.
// A missing, unreadable or empty log (none of the program's statements) fails: it checks nothing.
// Exits 1 naming each bad statement and the programs that sent it.
//
//   node check.js --log <file> [--log <file>...] [--scripts <dir>] [--names <file>]
//                 [--contract <file>] [--text-dates fail|report-only]
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// The T-SQL grammar alone: the package's own entry point loads its other dialects' grammars too,
// which took most of a run's start.
let antlr, CaseChangingStream, TSqlLexer, TSqlParser;
try {
    antlr = require('antlr4ts');
    ({ CaseChangingStream } = require('antlr4ts-sql/dist/src/models/CaseChangingStream'));
    ({ TSqlLexer } = require('antlr4ts-sql/dist/src/grammar-output/tsql/TSqlLexer'));
    ({ TSqlParser } = require('antlr4ts-sql/dist/src/grammar-output/tsql/TSqlParser'));
} catch (e) {
    console.error('The T-SQL grammar is not installed: run tools/deps.sh (it installs tools/tsqlcheck/node_modules).');
    process.exit(2);
}
const { PredictionMode } = require('antlr4ts/atn/PredictionMode');

// The hospital's databases, as statements qualify their objects.
const DATABASES = ['PATIENT_DATA', 'STATION', 'BILLING', 'BUILD_FILE', 'CLINICAL_AREA', 'HEMODIALYSIS',
    'INVENTORY', 'LABORATORY', 'PASSWORD', 'RADIOLOGY', 'REPORTS'];

// ---------------------------------------------------------------------------------------------
// Reading the log

function unescapeField(text) {
    return text.replace(/\\(.)/g, (m, c) => ({ n: '\n', r: '\r', t: '\t', '\\': '\\' }[c] ?? m));
}

// Answers [{kind, types, text, programs: Set}], one per distinct program statement and binding,
// and the count of the tests' own. A line is <program> <origin> <kind> <types> <text>.
function readLogs(files) {
    const statements = new Map();
    const problems = [];
    let testLines = 0;
    for (const file of files) {
        let text;
        try {
            text = fs.readFileSync(file, 'utf8');
        } catch (e) {
            problems.push(e.code === 'ENOENT' ? `the statement log ${file} is missing: no test program logged a statement`
                : `the statement log ${file} cannot be read (${e.code || e.message})`);
            continue;
        }
        for (const line of text.split('\n')) {
            if (!line)
                continue;
            const fields = line.split('\t');
            if (fields.length < 5)
                continue;
            const [program, origin, kind, types] = fields;
            if (origin !== 'program') {
                ++testLines;
                continue;
            }
            const text = fields.slice(4).join('\t');
            const key = kind + '\t' + types + '\t' + text;
            if (!statements.has(key))
                statements.set(key, { kind, types: unescapeField(types).split(',').filter(t => t), text: unescapeField(text), programs: new Set() });
            statements.get(key).programs.add(unescapeField(program));
        }
    }
    // A log that holds none of the program's statements checks nothing: the tests ran without
    // it, or logged the program's statements as their own.
    if (files.length && !problems.length && !statements.size)
        problems.push(`the statement log ${files.join(', ')} holds no statement of the program: nothing was checked`);
    return { statements: [...statements.values()], testLines, problems };
}

// ---------------------------------------------------------------------------------------------
// Lexical helpers

// Splits a statement into segments: single-quoted literals, double-quoted text, bracketed names,
// comments and everything else, so that rules look only at code.
function segments(sql) {
    const out = [];
    let i = 0;
    let code = '';
    const flush = () => { if (code) out.push({ type: 'code', text: code }); code = ''; };
    while (i < sql.length) {
        const c = sql[i];
        const two = sql.substr(i, 2);
        let end = -1;
        let type = null;
        if (c === "'" || (c.toUpperCase() === 'N' && sql[i + 1] === "'" && !/\w/.test(sql[i - 1] || ''))) {
            type = 'string';
            let j = c === "'" ? i + 1 : i + 2;
            for (;;) {
                if (j >= sql.length) { end = sql.length; break; }
                if (sql[j] === "'") {
                    if (sql[j + 1] === "'") { j += 2; continue; }
                    end = j + 1;
                    break;
                }
                ++j;
            }
        } else if (c === '"') {
            type = 'quoted';
            const j = sql.indexOf('"', i + 1);
            end = j < 0 ? sql.length : j + 1;
        } else if (c === '[') {
            type = 'bracket';
            const j = sql.indexOf(']', i + 1);
            end = j < 0 ? sql.length : j + 1;
        } else if (two === '--') {
            type = 'comment';
            const j = sql.indexOf('\n', i);
            end = j < 0 ? sql.length : j;
        } else if (two === '/*') {
            type = 'comment';
            const j = sql.indexOf('*/', i + 2);
            end = j < 0 ? sql.length : j + 2;
        }
        if (type) {
            flush();
            out.push({ type, text: sql.slice(i, end) });
            i = end;
        } else {
            code += c;
            ++i;
        }
    }
    flush();
    return out;
}

// The statement with each '?' marker outside literals and comments read as @p1, @p2, ...
function withNamedMarkers(sql) {
    let n = 0;
    return segments(sql).map(p => p.type === 'code' ? p.text.replace(/\?/g, () => '@p' + (++n)) : p.text).join('');
}

// The statement as the server receives it, by the log's kind.
function serverText(entry) {
    if (entry.kind === 'exec' && !/^\s*exec\b/i.test(entry.text)) {
        const [name, count] = entry.text.split('\t');
        const markers = [];
        for (let i = 1; i <= Number(count || 0); ++i)
            markers.push('@p' + i);
        return 'EXEC ' + name + (markers.length ? ' ' + markers.join(', ') : '');
    }
    return withNamedMarkers(entry.text);
}

// ---------------------------------------------------------------------------------------------
// What a grammar accepts and the server refuses

const SQLITE_FUNCTIONS = ['ifnull', 'substr', 'instr', 'length', 'strftime', 'julianday', 'group_concat',
    'printf', 'datetime', 'date'];

function dateLiteralOutOfRange(literal) {
    const m = /^N?'(\d{4})-?(\d{2})-?(\d{2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?)?'$/i.exec(literal.trim());
    if (!m)
        return false;
    const [, y, mo, d, h = '0', mi = '0', s = '0', frac = '0'] = m;
    const stamp = [y, mo, d, h.padStart(2, '0'), mi, s.padStart(2, '0')].join('') + (frac + '000').slice(0, 3);
    // datetime holds 1753-01-01 00:00:00.000 to 9999-12-31 23:59:59.997.
    return stamp < '17530101000000000' || stamp > '99991231235959997' || Number(mo) < 1 || Number(mo) > 12
        || Number(d) < 1 || Number(d) > 31;
}

function oneDotProblem(name) {
    return `a database-qualified name with one dot ("${name}"): the server reads the database as a schema; write DB..object`;
}

// The names of a parse tree written DB.object: the grammar reads the database as a schema.
function oneDotNames(objects) {
    const databases = new Set(DATABASES.map(d => d.toLowerCase()));
    return objects.filter(o => !o.database && databases.has(o.schema.toLowerCase()))
        .map(o => oneDotProblem(o.schema + '.' + o.object));
}

function dialectProblems(sql, parsed) {
    const problems = [];
    const parts = segments(sql);
    const code = parts.filter(p => p.type === 'code').map(p => p.text).join(' ');
    let m;
    // A database-qualified name with one dot, when the grammar cannot say (the statement does
    // not parse); otherwise oneDotNames() reads it from the tree, where an alias or a column
    // named like a database is no name of a table.
    if (!parsed) {
        const oneDot = new RegExp('\\b(' + DATABASES.join('|') + ')\\.(?!\\.|dbo\\.)\\s*[A-Za-z_\\[]', 'i');
        if ((m = oneDot.exec(code)))
            problems.push(oneDotProblem(code.substr(m.index, 60).split(/[\s,()]/)[0]));
    }
    const fn = new RegExp('\\b(' + SQLITE_FUNCTIONS.join('|') + ')\\s*\\(', 'i');
    if ((m = fn.exec(code)))
        problems.push(`"${m[1]}(" is not a T-SQL function`);
    if ((m = /(?<![.\w\]])(fn_\w+)\s*\(/i.exec(code)))
        problems.push(`${m[1]}( is called without its schema: the server takes it for a built-in function (write dbo.${m[1]})`);
    if (/\blimit\s+(\d|@|\?)/i.test(code))
        problems.push('LIMIT is not T-SQL (use TOP)');
    if (/\|\|/.test(code))
        problems.push('|| is not T-SQL (use concat())');
    if (/\binsert\s+or\b/i.test(code))
        problems.push('INSERT OR is not T-SQL');
    if (parts.some(p => p.type === 'quoted'))
        problems.push('a double-quoted string (the server reads it as a name; use single quotes)');
    for (const p of parts) {
        if (p.type === 'string' && dateLiteralOutOfRange(p.text))
            problems.push(`the date ${p.text} is outside datetime's range (1753-01-01 to 9999-12-31 23:59:59.997)`);
        if (p.type === 'string' && dayFirstDate(p.text))
            problems.push(`the date ${p.text} is written day first: the server reads it month first (SET DATEFORMAT mdy) or refuses it; bind a date-time or write 'yyyymmdd'`);
    }
    return problems;
}

// A date literal written day first ('31/12/2026', '13-01-26 08:00'): its first number cannot be a month.
function dayFirstDate(literal) {
    const m = /^N?'\s*(\d{1,2})([\/.-])(\d{1,2})\2(\d{2}|\d{4})(?:[ T]\d{1,2}:\d{2}(?::\d{2}(?:\.\d{1,7})?)?\s*(?:[AP]M)?)?\s*'$/i.exec(literal.trim());
    return !!m && Number(m[1]) > 12 && Number(m[1]) <= 31 && Number(m[3]) >= 1 && Number(m[3]) <= 12;
}

// ---------------------------------------------------------------------------------------------
// The grammar

// The lexer reads the text upper-cased (T-SQL's keywords are in any case); each listener given
// replaces the console's.
const grammar = {
    getTokens(sql, listeners) {
        const lexer = new TSqlLexer(new CaseChangingStream(new antlr.ANTLRInputStream(sql), true));
        lexer.removeErrorListener(antlr.ConsoleErrorListener.INSTANCE);
        for (const l of listeners)
            lexer.addErrorListener(l);
        return new antlr.CommonTokenStream(lexer);
    },
    getParser(tokens, listeners) {
        const parser = new TSqlParser(tokens);
        parser.removeErrorListener(antlr.ConsoleErrorListener.INSTANCE);
        for (const l of listeners)
            parser.addErrorListener(l);
        return parser;
    },
};

function shortMessage(msg) {
    return msg.replace(/expecting \{[^}]*\}/, m => m.length > 120 ? 'expecting one of many' : m);
}

// Parses a statement or a script; answers {errors, tree}.
function parse(sql) {
    const lexerErrors = [];
    const errors = [];
    const listener = (list) => ({ syntaxError: (r, o, line, col, msg) => list.push(`line ${line}:${col} ${shortMessage(msg)}`) });
    const tokens = grammar.getTokens(sql, [listener(lexerErrors)]);
    const parser = grammar.getParser(tokens, [listener(errors)]);
    // The fast prediction first; the full one only for what it cannot decide.
    parser.interpreter.setPredictionMode(PredictionMode.SLL);
    parser.errorHandler = new antlr.BailErrorStrategy();
    let tree;
    try {
        tree = parser.tsql_file();
    } catch (e) {
        errors.length = 0;
        tokens.seek(0);
        const full = grammar.getParser(tokens, [listener(errors)]);
        full.interpreter.setPredictionMode(PredictionMode.LL);
        tree = full.tsql_file();
    }
    return { errors: lexerErrors.concat(errors), tree };
}

// ---------------------------------------------------------------------------------------------
// Names

function cleanId(text) {
    return text.replace(/^\[|\]$/g, '').replace(/^"|"$/g, '');
}

// Every object a parse tree names: tables, procedures and schema-qualified functions, as
// {database, schema, object}.
function namedObjects(tree, sql) {
    // The grammar's case-blind input stream gives no text back: read it from the statement.
    const textOf = (ctx) => sql.slice(ctx.start.startIndex, ctx.stop.stopIndex + 1);
    const found = [];
    const cteNames = new Set();
    const visit = (node) => {
        const kind = node.constructor && node.constructor.name;
        if (kind === 'Common_table_expressionContext' && node._expression_name)
            cteNames.add(cleanId(textOf(node._expression_name)).toLowerCase());
        if (kind === 'Full_table_nameContext' || kind === 'Table_nameContext'
            || kind === 'Func_proc_name_server_database_schemaContext'
            || kind === 'Func_proc_name_database_schemaContext' || kind === 'Func_proc_name_schemaContext') {
            const id = node._table || node._procedure;
            // "M.*" names an alias, not a table.
            const alias = node.parent && node.parent.constructor && node.parent.constructor.name === 'AsteriskContext';
            if (alias)
                return;
            if (id) {
                const database = node._database ? cleanId(textOf(node._database)) : '';
                const schema = node._schema ? cleanId(textOf(node._schema)) : '';
                let isFunction = false;
                for (let up = node.parent; up; up = up.parent) {
                    const name = up.constructor && up.constructor.name;
                    if (name === 'Scalar_function_nameContext' || name === 'Function_callContext' || name === 'SCALAR_FUNCTIONContext') {
                        isFunction = true;
                        break;
                    }
                    if (!name || !name.startsWith('Func_proc_name'))
                        break;
                }
                found.push({ database, schema, object: cleanId(textOf(id)), isFunction, procedure: kind.startsWith('Func') && !isFunction });
                return;
            }
        }
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i));
    };
    visit(tree);
    return found.filter(o => !cteNames.has(o.object.toLowerCase()));
}

function isServerOwn(o) {
    const name = o.object.toLowerCase();
    const schema = o.schema.toLowerCase();
    return name.startsWith('#') || name.startsWith('@') || name === 'inserted' || name === 'deleted'
        || schema === 'sys' || schema === 'information_schema' || (!o.schema && !o.database && /^(sp_executesql|sp_getapplock)$/i.test(name))
        // Built-in functions the grammar reads as names (dbo.-less calls are built-ins).
        || (o.isFunction && !o.schema && !o.database);
}

class NameList {
    constructor() {
        this.qualified = new Set();   // "database..object", lower case
        this.bare = new Set();        // "object" of any database
    }
    add(database, object) {
        object = object.toLowerCase();
        this.bare.add(object);
        if (database)
            this.qualified.add(database.toLowerCase() + '..' + object);
    }
    has(o) {
        const object = o.object.toLowerCase();
        if (!o.database)
            return this.bare.has(object);
        return this.qualified.has(o.database.toLowerCase() + '..' + object)
            || (this.bare.has(object) && !this.qualifiedObjects().has(object));
    }
    qualifiedObjects() {
        if (!this._objects)
            this._objects = new Set([...this.qualified].map(q => q.split('..')[1]));
        return this._objects;
    }
}

function readNames(file, list) {
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        const name = line.replace(/#.*/, '').trim();
        if (!name)
            continue;
        const m = /^(\w+)\.(?:\.|dbo\.)(\w+)$/i.exec(name);
        if (m)
            list.add(m[1], m[2]);
        else
            list.add('', name);
    }
}

// The objects a script creates: CREATE [OR ALTER] PROCEDURE/FUNCTION/VIEW and CREATE TABLE,
// in the database of the USE before them.
function createdByScript(text, list) {
    let database = '';
    const re = /\bUSE\s+\[?(\w+)\]?|\bCREATE\s+(?:OR\s+ALTER\s+)?(?:PROCEDURE|PROC|FUNCTION|VIEW|TABLE)\s+([\w.\[\]]+)/gi;
    let m;
    const code = segments(text).map(p => p.type === 'code' ? p.text : (p.type === 'bracket' ? p.text : ' ')).join('');
    while ((m = re.exec(code))) {
        if (m[1]) {
            database = m[1];
            continue;
        }
        const parts = m[2].split('.').map(cleanId);
        const object = parts[parts.length - 1];
        const db = parts.length >= 3 && parts[0] ? parts[0] : database;
        list.add(db, object);
    }
}

// ---------------------------------------------------------------------------------------------
// What SQL Server 2016 SP1 runs

// T-SQL's built-in functions in SQL Server 2016 (scalar, aggregate, ranking and the few table
// functions a statement may call without a schema). A name outside it, called without a schema,
// is a function the server does not have: trim(), concat_ws(), string_agg() and translate() came
// with 2017; random(), last_insert_rowid() and typeof() are SQLite's.
const TSQL_FUNCTIONS = new Set(`abs acos app_name ascii asin atan atn2 avg binary_checksum cast ceiling char charindex checksum
    checksum_agg choose coalesce col_length col_name columnproperty compress concat connectionproperty context_info convert cos cot
    count count_big cume_dist current_timestamp current_user cursor_status datalength database_principal_id databasepropertyex dateadd datediff
    datediff_big datefromparts datename datepart datetime2fromparts datetimefromparts datetimeoffsetfromparts day db_id db_name
    decompress degrees dense_rank difference eomonth error_line error_message error_number error_procedure error_severity
    error_state exp first_value floor format formatmessage getansinull getdate getutcdate grouping grouping_id has_dbaccess
    has_perms_by_name host_id host_name ident_current ident_incr ident_seed iif index_col indexproperty is_member
    is_rolemember is_srvrolemember isdate isjson isnull isnumeric json_modify json_query json_value lag last_value lead left
    len log log10 lower ltrim max min month nchar newid newsequentialid ntile nullif object_definition object_id object_name
    object_schema_name objectproperty objectpropertyex original_login parse parsename patindex percent_rank percentile_cont
    percentile_disc pi power quotename radians rand rank replace replicate reverse right round row_number rowcount_big rtrim
    schema_id schema_name scope_identity serverproperty session_context session_user sessionproperty sign sin smalldatetimefromparts
    soundex space sqrt square stdev stdevp str string_escape string_split stuff substring sum suser_id suser_name suser_sid
    suser_sname switchoffset sysdatetime sysdatetimeoffset sysutcdatetime system_user tan timefromparts todatetimeoffset
    try_cast try_convert try_parse type_id type_name typeproperty unicode upper user_id user_name var varp xact_state year
    openjson openquery openrowset opendatasource openxml contains containstable freetext freetexttable`.split(/\s+/).filter(f => f));

// The functions a parse tree calls without a schema, as written.
function unqualifiedFunctions(tree, sql) {
    const textOf = (ctx) => sql.slice(ctx.start.startIndex, ctx.stop.stopIndex + 1);
    const found = [];
    const visit = (node) => {
        const kind = node.constructor && node.constructor.name;
        if (kind === 'Scalar_function_nameContext') {
            const name = textOf(node);
            if (!/[.\[]/.test(name))
                found.push(name);
        }
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i));
    };
    visit(tree);
    return found;
}

// What SQL Server 2016 SP1 does not run, in a statement or a script.
function serverProblems(sql, tree) {
    const problems = [];
    const code = segments(sql).filter(p => p.type === 'code').map(p => p.text).join(' ');
    let m;
    if ((m = /\b(true|false)\b/i.exec(code)))
        problems.push(`${m[1]} is no T-SQL value (write 1 or 0)`);
    if (/\bboolean\b/i.test(code))
        problems.push('boolean is no T-SQL type (use bit)');
    if (tree)
        for (const f of new Set(unqualifiedFunctions(tree, sql)))
            if (!TSQL_FUNCTIONS.has(f.toLowerCase()))
                problems.push(`${f}() is not a function of SQL Server 2016`);
    return problems;
}

// Temporary tables in a program statement: the driver runs each statement as a prepared execution
// of its own, whose temporary tables are dropped when it ends, and a statement that creates one
// is compiled anew at each run.
function temporaryTables(sql) {
    const code = segments(sql).filter(p => p.type === 'code').map(p => p.text).join(' ');
    const found = new Set();
    for (const m of code.matchAll(/(?<![\w@#$])(##?[A-Za-z_]\w*)/g))
        found.add(m[1]);
    return [...found].map(t => `a temporary table (${t}): it does not outlive the prepared statement; use a table variable or the statement's own rows`);
}

// Columns named without a table's name or alias in a query over more than one table: which table
// holds one is the server's guess, and a column of the same name added to the other table makes
// the statement fail (error 209).
function unqualifiedJoinColumns(tree, sql) {
    const textOf = (ctx) => sql.slice(ctx.start.startIndex, ctx.stop.stopIndex + 1);
    const nameOf = (n) => n && n.constructor && n.constructor.name;
    const scopes = new Set(['Query_specificationContext', 'Update_statementContext', 'Delete_statementContext']);
    // The table sources a scope reads itself (its subqueries' are theirs).
    const sourceCount = (scope) => {
        let count = 0;
        const walk = (n) => {
            const kind = nameOf(n);
            if (n !== scope && (scopes.has(kind) || kind === 'SubqueryContext'))
                return;
            if (kind === 'Table_source_itemContext')
                ++count;
            for (let i = 0; i < (n.childCount || 0); ++i)
                walk(n.getChild(i));
        };
        walk(scope);
        return count;
    };
    const outputAliases = new Set();
    const found = new Set();
    const columns = [];
    const visit = (node) => {
        const kind = nameOf(node);
        if (kind === 'Column_aliasContext' || kind === 'As_column_aliasContext')
            outputAliases.add(cleanId(textOf(node)).replace(/^as\s+/i, '').toLowerCase());
        if (kind === 'Full_column_nameContext')
            columns.push(node);
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i));
    };
    visit(tree);
    for (const col of columns) {
        const parts = ids(col, textOf);
        if (parts.length !== 1)
            continue;
        const name = parts[0];
        if (name.startsWith('@') || outputAliases.has(name.toLowerCase()))
            continue;
        if (/(dateadd|datediff|datediff_big|datepart|datename)\s*\(\s*$/i.test(sql.slice(Math.max(0, col.start.startIndex - 20), col.start.startIndex)))
            continue;
        let scope = col.parent;
        while (scope && !scopes.has(nameOf(scope)))
            scope = scope.parent;
        // An update's SET names its target's columns.
        let inSet = false;
        for (let up = col.parent; up && up !== scope; up = up.parent)
            if (nameOf(up) === 'Update_elemContext' && up.getChild(0) === col)
                inSet = true;
        if (scope && !inSet && sourceCount(scope) > 1)
            found.add(name);
    }
    return [...found].map(c => `column ${c} is named without its table in a query over several tables (write alias.${c})`);
}

// A procedure called without its database runs in the session's current database: it is found
// only while the connection happens to be in the database that holds it.
function unqualifiedProcedures(objects) {
    return objects.filter(o => o.procedure && !o.database && !isServerOwn(o))
        .map(o => `procedure ${o.object} is called without its database (write DB..${o.object})`);
}

// Tables a program statement names without their database: the server would look for them in the
// login's default database.
function unqualifiedTables(objects, aliases) {
    return objects.filter(o => !o.procedure && !o.isFunction && !o.database && !isServerOwn(o) && !aliases.has(o.object.toLowerCase()))
        .map(o => `table ${o.schema ? o.schema + '.' : ''}${o.object} is named without its database (write DB..${o.object})`);
}

// ---------------------------------------------------------------------------------------------
// The contract

function readContract(file) {
    const contract = { tables: new Map(), procedures: new Map(), functions: new Set(), textKeys: new Set() };
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        if (!line || line.startsWith('#'))
            continue;
        const [kind, database, object, member, type, extra] = line.split('\t');
        const key = (database + '..' + object).toLowerCase();
        if (kind === 'table' || kind === 'view')
            contract.tables.set(key, { kind, owner: extra, name: database + '..' + object, columns: new Map() });
        else if (kind === 'column')
            contract.tables.get(key).columns.set(member.toLowerCase(), type);
        else if (kind === 'procedure')
            contract.procedures.set(key, { owner: extra, name: database + '..' + object, params: [] });
        else if (kind === 'parameter')
            contract.procedures.get(key).params.push({ name: member, type, optional: extra === 'optional' });
        else if (kind === 'function')
            contract.functions.add(key);
        else if (kind === 'textkey')
            contract.textKeys.add(key + '.' + member.toLowerCase());
    }
    return contract;
}

// True when a value cast to `cast` meets a column of type `column` without converting the column:
// the same kind of text (varchar or char, not nvarchar) and room for every value of the column.
function castFits(cast, column) {
    const c = /^(n?)(?:var)?char\((\d+)\)$/i.exec(cast);
    const k = /^(n?)(?:var)?char\((\d+|max)\)$/i.exec(column.replace(/\s+/g, ''));
    if (!c || !k || c[1] || k[1])
        return false;
    return k[2].toLowerCase() !== 'max' && Number(c[2]) >= Number(k[2]);
}

// A type's class: what a bound value must be to match it.
function typeClass(type) {
    const t = (type || '').toLowerCase();
    if (!t || t === '-')
        return 'any';
    if (/char|text|xml|uniqueidentifier/.test(t))
        return 'text';
    if (/date|time/.test(t))
        return 'datetime';
    if (/int|numeric|decimal|float|real|money|bit/.test(t))
        return 'number';
    if (/binary|image/.test(t))
        return 'binary';
    return 'any';
}
function boundClass(type) {
    if (type === 'nvarchar')
        return 'text';
    if (type === 'datetime' || type === 'time')
        return 'datetime';
    if (type === 'int' || type === 'bigint' || type === 'float')
        return 'number';
    if (type === 'varbinary')
        return 'binary';
    return 'any';   // null, or a type the log does not name
}

const ids = (node, textOf) => {
    const out = [];
    for (let i = 0; i < (node.childCount || 0); ++i) {
        const c = node.getChild(i);
        if (c.constructor && c.constructor.name === 'IdContext')
            out.push(cleanId(textOf(c)));
    }
    return out;
};
const firstOfKind = (node, kind) => {
    if (node.constructor && node.constructor.name === kind)
        return node;
    for (let i = 0; i < (node.childCount || 0); ++i) {
        const f = firstOfKind(node.getChild(i), kind);
        if (f)
            return f;
    }
    return null;
};

// The sources of a statement and the columns it names, read from its parse tree.
function statementShape(tree, sql) {
    const textOf = (ctx) => sql.slice(ctx.start.startIndex, ctx.stop.stopIndex + 1);
    const shape = { sources: [], aliases: new Map(), explicitAliases: new Set(), columns: [], outputAliases: new Set(), targets: [],
        inserts: [], opaque: false };
    const tableKey = (nameCtx) => {
        const parts = ids(nameCtx, textOf);
        const object = parts[parts.length - 1] || '';
        const database = nameCtx._database ? cleanId(textOf(nameCtx._database)) : '';
        return { key: database ? (database + '..' + object).toLowerCase() : '', object: object.toLowerCase(), database };
    };
    const visit = (node) => {
        const kind = node.constructor && node.constructor.name;
        if (kind === 'Common_table_expressionContext')
            shape.opaque = true;
        if (kind === 'Table_source_itemContext') {
            const name = firstOfKind(node, 'Table_nameContext');
            const derived = firstOfKind(node, 'Derived_tableContext');
            const aliasCtx = firstOfKind(node, 'Table_aliasContext');
            const alias = aliasCtx ? cleanId(textOf(aliasCtx)).toLowerCase() : '';
            if (alias)
                shape.explicitAliases.add(alias);
            if (derived || !name) {
                // A derived table, a table variable, a function's rows: columns the contract cannot tell.
                if (alias)
                    shape.aliases.set(alias, null);
                shape.opaque = true;
            } else {
                const t = tableKey(name);
                shape.sources.push(t.key || ('?' + t.object));
                shape.aliases.set(alias || t.object, t.key || null);
                if (alias)
                    shape.aliases.set(t.object, t.key || null);
            }
        }
        if (kind === 'Ddl_objectContext') {
            const full = firstOfKind(node, 'Full_table_nameContext');
            if (full) {
                const parts = ids(full, textOf);
                const object = (parts[parts.length - 1] || '').toLowerCase();
                const database = full._database ? cleanId(textOf(full._database)) : '';
                const key = database ? (database + '..' + object).toLowerCase() : '';
                shape.targets.push({ key, object });
                if (key) {
                    shape.sources.push(key);
                    if (!shape.aliases.has(object))
                        shape.aliases.set(object, key);
                }
            }
        }
        if (kind === 'Column_aliasContext' || kind === 'As_column_aliasContext')
            shape.outputAliases.add(cleanId(textOf(node)).replace(/^as\s+/i, '').toLowerCase());
        if (kind === 'Insert_column_name_listContext')
            shape.inserts = ids_of_inserts(node, textOf);
        if (kind === 'Full_column_nameContext') {
            const parts = ids(node, textOf);
            let inUpdate = false;
            for (let up = node.parent; up; up = up.parent)
                if (up.constructor && up.constructor.name === 'Update_elemContext' && up.getChild(0) === node) {
                    inUpdate = true;
                    break;
                }
            shape.columns.push({ parts, inUpdate, start: node.start.startIndex, stop: node.stop.stopIndex });
        }
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i));
    };
    const ids_of_inserts = (node, textOf) => {
        const out = [];
        const walk = (n) => {
            if (n.constructor && n.constructor.name === 'Insert_column_idContext') {
                const p = ids(n, textOf);
                out.push(p[p.length - 1]);
                return;
            }
            for (let i = 0; i < (n.childCount || 0); ++i)
                walk(n.getChild(i));
        };
        walk(node);
        return out;
    };
    visit(tree);
    return shape;
}

// Checks a program statement against the contract. Answers {problems, reports, columns, resolved,
// statementResolved, textKeysSeen}.
function contractProblems(entry, sql, tree, objects, contract, options) {
    const problems = [];
    const reports = [];
    const result = { problems, reports, columns: 0, resolved: 0, unresolved: [], textKeys: [], castKeys: 0 };
    // A value the server cannot take for what it is bound to: a date-time where the contract has
    // none, or none where it has one (text is read by the login's language; a number as days since
    // 1900); binary for anything else; and, against a column, a number for text (the server then
    // converts the column: every row's text is read as a number, refusing the first that is not,
    // and the index is not used). A number passed for a text parameter, or text for a number,
    // converts the value alone and passes.
    const typeProblem = (what, expected, bound, column) => {
        const want = typeClass(expected), got = boundClass(bound);
        if (want === 'any' || got === 'any' || want === got)
            return;
        if (want !== 'datetime' && got !== 'datetime' && want !== 'binary' && got !== 'binary'
            && !(want === 'text' && got === 'number') && !(want === 'number' && got === 'text'))
            return;
        let message = `${what} is ${expected} and the value is bound as ${bound}`;
        if (want === 'number' && got === 'text')
            message += ' (the server converts the text, and fails with error 8114 on any that is not a plain number: bind the number)';
        if (want === 'text' && got === 'number' && !column)
            message += ' (the server turns the number into text itself: a float keeps at most 6 digits, 12345.67 arrives as'
                + ' "12345.7", and a number longer than the parameter arrives as "*": bind the text the program shows)';
        if (want === 'datetime' && got === 'text' && options.textDates === 'report-only')
            reports.push(message + ' (text bound as a date: reported only, --text-dates report-only)');
        else
            problems.push(message);
    };
    // Procedure calls: the procedure's arguments.
    if (entry.kind === 'exec') {
        const called = objects.find(o => o.procedure);
        if (!called)
            return result;
        // A procedure named without its database runs in the connection's default database: the
        // contract's procedure of that name.
        const key = ((called.database || '') + '..' + called.object).toLowerCase();
        const procedure = contract.procedures.get(key)
            || (!called.database && [...contract.procedures.values()].find(p => p.name.toLowerCase().endsWith('..' + called.object.toLowerCase())));
        if (!procedure) {
            problems.push(`procedure ${called.database ? called.database + '..' : ''}${called.object} is not in the contract (sql/contract.tsv)`);
            return result;
        }
        const count = (sql.match(/@p\d+/g) || []).length;
        // Arguments fill the parameters in order: those left over must have defaults.
        let fewest = procedure.params.length;
        while (fewest > 0 && procedure.params[fewest - 1].optional)
            --fewest;
        if (count > procedure.params.length || count < fewest)
            problems.push(`procedure ${procedure.name} takes ${fewest === procedure.params.length ? procedure.params.length : fewest + ' to ' + procedure.params.length} arguments and is passed ${count}`);
        result.procedureCall = true;
        for (let i = 0; i < Math.min(count, procedure.params.length); ++i)
            typeProblem(`argument ${i + 1} of ${procedure.name} (${procedure.params[i].name})`, procedure.params[i].type, entry.types[i]);
        return result;
    }
    const shape = statementShape(tree, sql);
    // Tables: in the contract (table variables and temporary tables are the statement's own).
    for (const o of objects) {
        if (o.procedure || o.isFunction || !o.database || isServerOwn(o))
            continue;
        const key = (o.database + '..' + o.object).toLowerCase();
        if (!contract.tables.has(key))
            problems.push(`table ${o.database}..${o.object} is not in the contract (sql/contract.tsv)`);
    }
    const knownSources = shape.sources.filter(k => contract.tables.has(k));
    const single = !shape.opaque && new Set(shape.sources).size === 1 && knownSources.length > 0 ? knownSources[0] : null;
    const columnType = (col) => {
        const parts = col.parts;
        const name = (parts[parts.length - 1] || '').toLowerCase();
        if (parts.length >= 2) {
            const qualifier = parts[parts.length - 2].toLowerCase();
            if (qualifier === 'inserted' || qualifier === 'deleted')
                return { skip: true };
            const key = parts.length >= 4 || (parts.length === 3 && false) ? null : shape.aliases.get(qualifier);
            if (key && contract.tables.has(key))
                return { key, name };
            return { unresolved: true };
        }
        if (name.startsWith('@') || shape.outputAliases.has(name))
            return { skip: true };
        // The date part of dateadd(day, ...) and its kin is no column.
        if (/(dateadd|datediff|datediff_big|datepart|datename)\s*\(\s*$/i.test(sql.slice(Math.max(0, col.start - 20), col.start)))
            return { skip: true };
        if (col.inUpdate && shape.targets.length === 1 && contract.tables.has(shape.targets[0].key || shape.aliases.get(shape.targets[0].object)))
            return { key: shape.targets[0].key || shape.aliases.get(shape.targets[0].object), name };
        if (single)
            return { key: single, name };
        return { unresolved: true };
    };
    const typed = new Map();   // marker number -> {what, type}
    for (const col of shape.columns) {
        const r = columnType(col);
        if (r.skip)
            continue;
        ++result.columns;
        if (r.unresolved) {
            result.unresolved.push(col.parts.join('.'));
            continue;
        }
        ++result.resolved;
        const table = contract.tables.get(r.key);
        if (!table.columns.has(r.name)) {
            problems.push(`column ${col.parts[col.parts.length - 1]} is not a column of ${table.name} in the contract`);
            continue;
        }
        col.type = table.columns.get(r.name);
        col.table = table;
    }
    // The columns of an insert's list.
    if (shape.inserts.length && shape.targets.length) {
        const key = shape.targets[0].key;
        const table = contract.tables.get(key);
        shape.insertTypes = [];
        for (const c of shape.inserts) {
            ++result.columns;
            if (!table) {
                result.unresolved.push(c);
                continue;
            }
            ++result.resolved;
            if (!table.columns.has(c.toLowerCase()))
                problems.push(`column ${c} is not a column of ${table.name} in the contract`);
            shape.insertTypes.push({ name: c, table, type: table.columns.get(c.toLowerCase()) });
        }
        // insert ... values (...): the value in each column's place.
        const values = /\bvalues\s*\(([\s\S]*)\)\s*;?\s*$/i.exec(sql);
        if (values) {
            const items = [];
            let depth = 0, current = '';
            for (const ch of values[1]) {
                if (ch === '(') ++depth;
                if (ch === ')') --depth;
                if (ch === ',' && depth === 0) { items.push(current.trim()); current = ''; continue; }
                current += ch;
            }
            items.push(current.trim());
            items.forEach((item, i) => {
                const m = /^@p(\d+)$/.exec(item);
                if (m && shape.insertTypes[i])
                    typed.set(Number(m[1]), { what: `column ${shape.insertTypes[i].name} of ${shape.insertTypes[i].table.name}`, type: shape.insertTypes[i].type, table: shape.insertTypes[i].table, column: shape.insertTypes[i].name, compared: false });
            });
        }
    }
    // A column compared with, or set to, a marker.
    const byPosition = new Map(shape.columns.filter(c => c.type).map(c => [c.start, c]));
    const markerAfter = /^\s*(=|<>|!=|>=|<=|<|>|(?:not\s+)?like)\s*@p(\d+)\b/i;
    const markerBefore = /@p(\d+)\s*(=|<>|!=|>=|<=|<|>)\s*$/;
    // A marker cast to a text type: cast(@p1 as varchar(20)), convert(varchar(20), @p1).
    const castAfter = /^\s*(=|<>|!=|>=|<=|<|>|(?:not\s+)?like)\s*(?:cast\s*\(\s*@p(\d+)\s+as\s+(n?(?:var)?char\s*\(\s*\d+\s*\))\s*\)|convert\s*\(\s*(n?(?:var)?char\s*\(\s*\d+\s*\))\s*,\s*@p(\d+)\s*\))/i;
    const castBefore = /(?:cast\s*\(\s*@p(\d+)\s+as\s+(n?(?:var)?char\s*\(\s*\d+\s*\))\s*\)|convert\s*\(\s*(n?(?:var)?char\s*\(\s*\d+\s*\))\s*,\s*@p(\d+)\s*\))\s*(=|<>|!=|>=|<=|<|>)\s*$/i;
    const betweenAfter = /^\s*(?:not\s+)?between\s+@p(\d+)\s+and\s+@p(\d+)\b/i;
    for (const col of byPosition.values()) {
        const after = sql.slice(col.stop + 1, col.stop + 60);
        const before = sql.slice(Math.max(0, col.start - 60), col.start);
        const what = `column ${col.parts[col.parts.length - 1]} of ${col.table.name}`;
        let m;
        const mark = (n, compared, cast) => typed.set(Number(n), { what, type: col.type, table: col.table, column: col.parts[col.parts.length - 1], compared, cast });
        if ((m = castAfter.exec(after)))
            mark(m[2] || m[5], !col.inUpdate, (m[3] || m[4]).replace(/\s+/g, ''));
        else if ((m = castBefore.exec(before)))
            mark(m[1] || m[4], true, (m[2] || m[3]).replace(/\s+/g, ''));
        else if ((m = markerAfter.exec(after)))
            mark(m[2], !col.inUpdate);
        else if ((m = betweenAfter.exec(after))) {
            mark(m[1], true);
            mark(m[2], true);
        } else if ((m = markerBefore.exec(before)))
            mark(m[1], true);
    }
    // A text key compared inside a function (ltrim(HospNum) = ?) or with an N'...' literal: the
    // server must compute or convert the column of every row, and cannot seek the key's index.
    const comparison = /^\s*(=|<>|!=|>=|<=|<|>|(?:not\s+)?like\b|(?:not\s+)?in\b|(?:not\s+)?between\b)/i;
    const aggregates = new Set(['count', 'count_big', 'sum', 'min', 'max', 'avg']);
    for (const col of shape.columns) {
        if (!col.type || !col.table)
            continue;
        const column = col.parts[col.parts.length - 1];
        const key = col.table.name.toLowerCase() + '.' + column.toLowerCase();
        if (!contract.textKeys.has(key))
            continue;
        const what = `column ${column} of ${col.table.name}`;
        const before = sql.slice(Math.max(0, col.start - 80), col.start);
        const call = /\b(\w+)\s*\(\s*$/.exec(before);
        if (call && !aggregates.has(call[1].toLowerCase())) {
            // The end of the call, and of any call around it.
            let i = col.stop + 1, depth = 1;
            for (; i < sql.length && depth > 0; ++i) {
                if (sql[i] === "'") {
                    for (++i; i < sql.length && sql[i] !== "'"; ++i) {}
                    continue;
                }
                if (sql[i] === '(') ++depth;
                if (sql[i] === ')') --depth;
            }
            let rest = sql.slice(i);
            while (/^\s*\)/.test(rest))
                rest = rest.replace(/^\s*\)/, '');
            const head = sql.slice(0, col.start - call[0].length).replace(/[\s(]*$/, '');
            if (comparison.test(rest) || /(=|<>|!=|>=|<=|<|>|\blike|\bin|\bbetween|\band)$/i.test(head))
                problems.push(`${what} is a key compared inside ${call[1]}(): the server computes it for every row and cannot seek its index (compare the column itself)`);
        }
        const after = sql.slice(col.stop + 1, col.stop + 80);
        if (/^\s*(=|<>|!=|>=|<=|<|>|(?:not\s+)?like|(?:not\s+)?in\s*\()\s*N'/i.test(after)
            || /N'(?:[^']|'')*'\s*(=|<>|!=|>=|<=|<|>)\s*$/i.test(before))
            problems.push(`${what} is a ${col.type} key compared with an N'...' literal: nvarchar ranks above varchar, so the server converts the column and cannot seek its index (write '...')`);
    }
    for (const [n, t] of typed) {
        const bound = entry.types[n - 1];
        typeProblem(t.what, t.type, bound, true);
        if (t.compared && bound === 'nvarchar' && typeClass(t.type) === 'text' && /^(var)?char/i.test(t.type)) {
            const key = t.table.name.toLowerCase() + '.' + t.column.toLowerCase();
            if (contract.textKeys.has(key)) {
                result.textKeys.push(key);
                // The key's own type, or a longer one of its kind: nvarchar ranks above varchar,
                // and the server would convert every row's key to compare it.
                if (!t.cast)
                    problems.push(`${t.what} is a ${t.type} key compared with text bound as nvarchar: the server converts the column and cannot seek its index (write cast(? as ${t.type}))`);
                else if (!castFits(t.cast, t.type))
                    problems.push(`${t.what} is a ${t.type} key compared with cast(? as ${t.cast}): cast the value to the column's type (${t.type})`);
                else
                    ++result.castKeys;
            }
        }
        result.typedMarkers = (result.typedMarkers || 0) + 1;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// The rights (sql/rights.sql): every write the program sends to a table is granted to its role, and
// a table granted by column (the password masters) is read by those columns alone.

function readGrants(file) {
    const grants = new Map();   // database..object -> { verbs: Set, columns: Set or null }
    if (!file || !fs.existsSync(file))
        return grants;
    let database = '';
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        const use = /^USE\s+\[?(\w+)\]?/i.exec(line);
        if (use)
            database = use[1];
        const g = /^GRANT\s+([A-Z, ]+?)\s+ON\s+(?:\w+\.)?(\w+)\s*(?:\(([^)]*)\))?\s+TO\s+(.*)$/i.exec(line);
        if (!g || !/\bVelmorProgram\b/.test(g[4]))
            continue;
        const key = (database + '..' + g[2]).toLowerCase();
        const entry = grants.get(key) || { verbs: new Set(), columns: null };
        for (const verb of g[1].split(','))
            entry.verbs.add(verb.trim().toUpperCase());
        if (g[3] !== undefined)
            entry.columns = new Set(g[3].split(',').map(c => c.trim().toLowerCase()));
        grants.set(key, entry);
    }
    return grants;
}

// The GRANT and REVOKE lines of a script: each must be one of the forms the scripts write
// (permissions on one object of dbo, columns in brackets where a table is granted by column, to or
// from roles). Answers the text with those lines blanked, for the grammar, and the lines of another form.
function permissionStatements(text) {
    const problems = [];
    const form = /^(GRANT|REVOKE)\s+(SELECT|INSERT|UPDATE|DELETE|EXECUTE)(\s*,\s*(SELECT|INSERT|UPDATE|DELETE|EXECUTE))*\s+ON\s+dbo\.\w+(\s*\(\s*\w+(\s*,\s*\w+)*\s*\))?\s+(TO|FROM)\s+\w+(\s*,\s*\w+)*\s*$/i;
    const out = text.split('\n').map(line => {
        if (!/^\s*(GRANT|REVOKE)\b/i.test(line))
            return line;
        if (!form.test(line.trim()) || (/^GRANT/i.test(line.trim()) !== /\sTO\s/i.test(line)))
            problems.push(`a permission statement of another form than the scripts write: ${line.trim()}`);
        return ' '.repeat(line.length);
    });
    return { text: out.join('\n'), problems };
}

function grantProblems(entry, sql, tree, objects, grants) {
    const problems = [];
    if (!grants.size || entry.kind === 'exec' || entry.kind === 'batch')
        return problems;
    // Every write of the statement (a counter's batch holds its UPDATE after a DECLARE).
    for (const write of sql.matchAll(/\b(insert|update|delete)\s+(?:(?:into|from)\s+)?\[?(\w+)\]?\.(?:\[?dbo\]?)?\.\[?(\w+)\]?/gi)) {
        const key = (write[2] + '..' + write[3]).toLowerCase();
        const verb = write[1].toUpperCase();
        if (!(grants.get(key) || { verbs: new Set() }).verbs.has(verb))
            problems.push(`rights.sql grants VelmorProgram no ${verb} on ${write[2]}..${write[3]}, and the program sends one (write the generated files again)`);
    }
    // A table granted by column: no "*", no column outside the grant.
    const shape = statementShape(tree, sql);
    for (const o of objects) {
        if (o.procedure || o.isFunction || !o.database)
            continue;
        const key = (o.database + '..' + o.object).toLowerCase();
        const granted = grants.get(key);
        if (!granted || !granted.columns)
            continue;
        if (/(?:\bselect|,)\s*(?:top\s+\(?\d+\)?\s+)?(?:\w+\.)?\*/i.test(sql))
            problems.push(`${o.database}..${o.object} is granted by column (${[...granted.columns].join(', ')}): the program reads it with *`);
        const single = new Set(shape.sources).size === 1;
        for (const col of shape.columns) {
            const name = (col.parts[col.parts.length - 1] || '').toLowerCase();
            const mine = col.parts.length >= 2 ? shape.aliases.get(col.parts[col.parts.length - 2].toLowerCase()) === key : single;
            if (mine && !name.startsWith('@') && !shape.outputAliases.has(name) && !granted.columns.has(name))
                problems.push(`column ${col.parts[col.parts.length - 1]} of ${o.database}..${o.object} is not among the columns rights.sql grants`);
        }
    }
    return problems;
}

// ---------------------------------------------------------------------------------------------
// Variables, batch by batch

// Where each batch of a script begins: a script is cut into batches at each line that holds GO alone
// (optionally with a count), outside comments and strings, as sqlcmd and Management Studio cut it.
function batchStarts(text) {
    const starts = [0];
    let at = 0;
    for (const seg of segments(text)) {
        if (seg.type === 'code')
            for (const m of seg.text.matchAll(/(^|\n)[ \t]*GO[ \t]*(\d+[ \t]*)?(?=\r?\n|$)/gi)) {
                let end = at + m.index + m[0].length;
                if (text[end] === '\r')
                    ++end;
                if (text[end] === '\n')
                    ++end;
                if (end > starts[starts.length - 1])
                    starts.push(end);
            }
        at += seg.text.length;
    }
    return starts;
}

// Where a script's batches begin, the batch of an offset and the line of an offset (from 1).
function batchPlaces(text) {
    const starts = batchStarts(text);
    const batchOf = (offset) => {
        let lo = 0, hi = starts.length - 1;
        while (lo < hi) {
            const mid = (lo + hi + 1) >> 1;
            if (starts[mid] <= offset) lo = mid; else hi = mid - 1;
        }
        return lo;
    };
    const lineOf = (offset) => text.slice(0, offset).split('\n').length;
    return { starts, batchOf, lineOf };
}

// How many batches of a script hold a statement (the end after the last GO holds none).
function batchCount(text) {
    const starts = batchStarts(text);
    return starts.filter((start, i) => segments(text.slice(start, starts[i + 1]))
        .some(seg => seg.type !== 'comment' && !/^[\s;]*(GO[ \t]*\d*[ \t]*)?[\s;]*$/i.test(seg.text))).length;
}

// What SQL Server refuses when it compiles a batch, for its variables: a variable declared twice in one
// batch (error 134: "The variable name '@x' has already been declared. Variable names must be unique
// within a query batch or stored procedure."), a procedure's or function's parameter declared again in
// its body (the same error), and a variable used that its batch does not declare before the use (error
// 137: "Must declare the scalar variable"). A variable's scope is its whole batch, whatever block it is
// declared in. Names compare as a case-blind server compares them; @@functions are the server's own;
// `declared` names variables the caller declares (sp_executesql's parameters of a program statement).
// A parameter named in an EXEC's argument list (@name = value) is the called procedure's, not a
// variable of the batch. Answers {problems, figures: {batches, variables, parameters, uses}}.
function variableProblems(text, tree, declared = []) {
    const { starts, batchOf, lineOf } = batchPlaces(text);
    const found = [];   // {name, offset, role: 'variable' | 'parameter' | 'use'}
    const visit = (node) => {
        if (node.symbol) {
            if (node.symbol.type !== TSqlLexer.LOCAL_ID)
                return;
            const name = text.slice(node.symbol.startIndex, node.symbol.stopIndex + 1);
            if (name.startsWith('@@'))
                return;
            const parent = node.parent;
            const kind = parent && parent.constructor && parent.constructor.name;
            let role = 'use';
            if (kind === 'Declare_localContext' || kind === 'Declare_statementContext' || kind === 'Func_body_returns_tableContext'
                || (kind === 'Cursor_nameContext' && parent.parent && parent.parent.constructor.name === 'Declare_cursorContext'))
                role = 'variable';
            else if (kind === 'Procedure_paramContext')
                role = 'parameter';
            else if (kind === 'Execute_statement_arg_namedContext' && parent._name === node.symbol)
                return;
            found.push({ name, offset: node.symbol.startIndex, role });
            return;
        }
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i));
    };
    visit(tree);
    found.sort((a, b) => a.offset - b.offset);
    const problems = [];
    const figures = { batches: batchCount(text), variables: 0, parameters: 0, uses: 0 };
    const scopes = new Map();   // batch -> Map(lower name -> {role, line})
    for (const f of found) {
        const batch = batchOf(f.offset);
        if (!scopes.has(batch))
            scopes.set(batch, new Map(declared.map(d => [d.toLowerCase(), { role: 'given', line: 0 }])));
        const scope = scopes.get(batch);
        const key = f.name.toLowerCase();
        const line = lineOf(f.offset);
        if (f.role === 'use') {
            ++figures.uses;
            if (!scope.has(key))
                problems.push(`line ${line}: ${f.name} is used and its batch (from line ${lineOf(starts[batch])}) does not declare it before`
                    + ` (the server refuses the batch: error 137, "Must declare the scalar variable")`);
            continue;
        }
        ++figures[f.role === 'parameter' ? 'parameters' : 'variables'];
        const before = scope.get(key);
        if (before)
            problems.push(`line ${line}: ${f.name} is declared again in the batch from line ${lineOf(starts[batch])}`
                + ` (${before.role === 'parameter' ? 'a parameter' : 'declared'} on line ${before.line}): the server refuses the batch`
                + ` (error 134, "The variable name '${f.name}' has already been declared")`);
        else
            scope.set(key, { role: f.role, line });
    }
    return { problems, figures };
}

// What else SQL Server refuses when it compiles a batch, read from its parse tree batch by batch
// (the batches as batchStarts() cuts them):
//   - a CREATE [OR ALTER] PROCEDURE, FUNCTION, VIEW, TRIGGER, SCHEMA or RULE after a statement of its
//     batch (error 111: it must be the first statement in a query batch): a lost GO.
//     Comments and blank lines before it are no statement. A view or a function, whose definition ends
//     where its last SELECT or END does, may be followed by nothing either (a procedure's or a
//     trigger's body runs to the batch's end, so what follows it is its own);
//   - a label declared twice in one batch (error 132) and a GOTO to a label its batch does not declare
//     (error 133); a label's scope is its batch, as a variable's;
//   - ORDER BY in a view, an inline function, a derived table, a subquery or a common table expression
//     without TOP, OFFSET or FOR (error 1033); an INSERT's SELECT, a cursor's and a statement's own
//     SELECT may order.
// `statementLines` are the offsets of statements left out of the tree (the permission lines).
// Answers {problems, figures: {definitions, labels, orders}}, each problem naming its line and its
// batch's first line.
function batchProblems(text, tree, statementLines = []) {
    const { starts, batchOf, lineOf } = batchPlaces(text);
    const nameOf = (n) => n && n.constructor && n.constructor.name;
    const within = (node, kinds) => {
        for (let up = node.parent; up; up = up.parent)
            if (kinds.has(nameOf(up)))
                return true;
        return false;
    };
    const problems = [];
    // The statements' tokens (not GO, not a semicolon), the definitions that must start their batch,
    // the labels and GOTOs, and the ORDER BY of a SELECT.
    const tokens = statementLines.slice();
    const definitions = [];
    const labels = [];
    const orders = [];
    const goKinds = new Set(['Go_batch_statementContext', 'Go_statementContext']);
    const definitionKinds = new Set(['Create_or_alter_procedureContext', 'Create_or_alter_functionContext', 'Create_viewContext',
        'Create_or_alter_triggerContext', 'Create_schemaContext', 'Create_ruleContext']);
    const isStatementToken = (symbol) => ![antlr.Token.EOF, TSqlLexer.SEMI, TSqlLexer.GO, TSqlLexer.GO_BATCH].includes(symbol.type);
    // Where a definition's own text ends (the grammar may take the GO after it into it).
    const lastToken = (node) => {
        if (node.symbol)
            return isStatementToken(node.symbol) ? node.symbol.startIndex : -1;
        let last = -1;
        for (let i = 0; i < (node.childCount || 0); ++i)
            last = Math.max(last, lastToken(node.getChild(i)));
        return last;
    };
    const visit = (node, inGo) => {
        if (node.symbol) {
            if (!inGo && isStatementToken(node.symbol))
                tokens.push(node.symbol.startIndex);
            return;
        }
        const kind = nameOf(node);
        if (definitionKinds.has(kind) && !within(node, new Set(['Create_schemaContext'])))
            definitions.push(node);
        if (kind === 'Goto_statementContext') {
            // "name:" declares a label; "GOTO name" goes to one.
            const id = node.id();
            labels.push({ name: text.slice(id.start.startIndex, id.stop.stopIndex + 1), declared: !node.GOTO(), offset: node.start.startIndex });
        }
        if (kind === 'Order_by_clauseContext' && nameOf(node.parent) === 'Select_statementContext')
            orders.push(node);
        for (let i = 0; i < (node.childCount || 0); ++i)
            visit(node.getChild(i), inGo || goKinds.has(kind));
    };
    visit(tree, false);
    tokens.sort((a, b) => a - b);

    // Definitions that do not start their batch, and a view's or a function's batch that goes on after it.
    for (const d of definitions) {
        const at = d.start.startIndex;
        const batch = batchOf(at);
        const shown = (/^(?:CREATE\s+OR\s+ALTER|CREATE|ALTER)\s+(?:PROCEDURE|PROC|FUNCTION|VIEW|TRIGGER|SCHEMA|RULE)\b/i.exec(text.slice(at, at + 60))
            || [text.slice(at, at + 20).split(/\s+/).slice(0, 2).join(' ')])[0].replace(/\s+/g, ' ').toUpperCase();
        const before = tokens.find(t => t >= starts[batch] && t < at);
        if (before !== undefined)
            problems.push(`line ${lineOf(at)}: ${shown} is not the first statement of the batch from line ${lineOf(starts[batch])}`
                + ` (a statement on line ${lineOf(before)} is before it; a GO is missing): the server refuses the batch`
                + ` (error 111: ${shown.replace(/ OR ALTER/, '')} must be the first statement in a query batch)`);
        const kind = nameOf(d);
        if (kind === 'Create_viewContext' || kind === 'Create_or_alter_functionContext') {
            const end = starts[batch + 1] ?? text.length;
            const after = tokens.find(t => t > lastToken(d) && t < end);
            if (after !== undefined)
                problems.push(`line ${lineOf(after)}: a statement follows ${shown} (line ${lineOf(at)}) in the batch from line`
                    + ` ${lineOf(starts[batch])}; a GO is missing: the server refuses the batch (${shown.replace(/ OR ALTER/, '')}`
                    + ` cannot be combined with other statements in a batch)`);
        }
    }

    // Labels: each declared once in its batch; each GOTO's label declared in its batch.
    const declared = new Map();   // "batch lower-name" -> line
    for (const l of labels.filter(l => l.declared)) {
        const batch = batchOf(l.offset);
        const key = batch + ' ' + l.name.toLowerCase();
        if (declared.has(key))
            problems.push(`line ${lineOf(l.offset)}: the label ${l.name} is declared again in the batch from line ${lineOf(starts[batch])}`
                + ` (declared on line ${declared.get(key)}): the server refuses the batch (error 132, "The label '${l.name}' has already been declared")`);
        else
            declared.set(key, lineOf(l.offset));
    }
    for (const l of labels.filter(l => !l.declared)) {
        const batch = batchOf(l.offset);
        if (!declared.has(batch + ' ' + l.name.toLowerCase()))
            problems.push(`line ${lineOf(l.offset)}: GOTO ${l.name} names a label its batch (from line ${lineOf(starts[batch])}) does not declare:`
                + ` the server refuses the batch (error 133, "A GOTO statement references the label '${l.name}' but the label has not been declared")`);
    }

    // ORDER BY where the rows have no order.
    const hasTop = (node) => {
        const kind = nameOf(node);
        if (kind === 'SubqueryContext' || kind === 'Derived_tableContext')
            return false;
        if (kind === 'Top_clauseContext')
            return true;
        for (let i = 0; i < (node.childCount || 0); ++i)
            if (hasTop(node.getChild(i)))
                return true;
        return false;
    };
    for (const order of orders) {
        const select = order.parent;
        let holder = select.parent;
        if (nameOf(holder) === 'Select_statement_standaloneContext')
            holder = holder.parent;
        let what = null;
        const kind = nameOf(holder);
        if (kind === 'Create_viewContext')
            what = 'a view';
        else if (kind === 'Func_body_returns_selectContext')
            what = 'an inline function';
        else if (kind === 'Common_table_expressionContext')
            what = 'a common table expression';
        else if (kind === 'SubqueryContext') {
            const derived = nameOf(holder.parent) === 'Derived_tableContext' ? holder.parent : null;
            if (derived && nameOf(derived.parent) === 'Insert_statement_valueContext')
                continue;   // INSERT ... SELECT ... ORDER BY
            what = derived ? 'a derived table' : 'a subquery';
        }
        if (!what)
            continue;
        const orderText = text.slice(order.start.startIndex, order.stop.stopIndex + 1);
        const hasFor = select.children.some(c => nameOf(c) === 'For_clauseContext');
        if (hasFor || /\bOFFSET\b/i.test(orderText) || select.children.some(c => nameOf(c) === 'Query_expressionContext' && hasTop(c)))
            continue;
        const at = order.start.startIndex;
        problems.push(`line ${lineOf(at)}: ORDER BY in ${what} without TOP, OFFSET or FOR XML (batch from line ${lineOf(starts[batchOf(at)])}):`
            + ` the server refuses the batch (error 1033, "The ORDER BY clause is invalid in views, inline functions, derived tables,`
            + ` subqueries, and common table expressions, unless TOP, OFFSET or FOR XML is also specified")`);
    }
    return { problems, figures: { definitions: definitions.length, labels: labels.length, orders: orders.length } };
}

// ---------------------------------------------------------------------------------------------
// The scripts' own problems

// A script's problems as the server would run it. The grammar predates CREATE OR ALTER VIEW
// (SQL Server 2016 SP1 runs it): it reads it as CREATE VIEW. It knows neither REVOKE nor a GRANT
// of several permissions or of columns: permission statements are checked by their own form and
// left out of the parse.
// Where each permission line of a script begins (checkScript() leaves them out of the parse).
function permissionLines(text) {
    const code = [];   // [start, end) of the script's code, outside comments and literals
    let at = 0;
    for (const seg of segments(text)) {
        if (seg.type === 'code')
            code.push([at, at + seg.text.length]);
        at += seg.text.length;
    }
    const out = [];
    for (const m of text.matchAll(/^[ \t]*(GRANT|REVOKE)\b/gim)) {
        const offset = m.index + m[0].length - m[1].length;
        if (code.some(([from, to]) => offset >= from && offset < to))
            out.push(offset);
    }
    return out;
}

function checkScript(text) {
    const { text: parsed, problems: permissionProblems } = permissionStatements(text);
    const { errors, tree } = parse(parsed.replace(/\bCREATE\s+OR\s+ALTER\s+VIEW\b/gi, m => 'CREATE VIEW' + ' '.repeat(m.length - 11)));
    const problems = errors.slice(0, 3).map(e => 'does not parse as T-SQL: ' + e);
    problems.push(...permissionProblems);
    for (const p of dialectProblems(text, !errors.length))
        problems.push(p);
    let figures = { batches: batchCount(text), variables: 0, parameters: 0, uses: 0, definitions: 0, labels: 0, orders: 0 };
    if (!errors.length) {
        problems.push(...oneDotNames(namedObjects(tree, text)));
        problems.push(...serverProblems(text, tree));
        const variables = variableProblems(text, tree);
        problems.push(...variables.problems);
        figures = variables.figures;
        const batches = batchProblems(text, tree, permissionLines(text));
        problems.push(...batches.problems);
        Object.assign(figures, batches.figures);
    }
    return { problems, figures };
}

// Parsing the scripts takes most of a run (several seconds each time), and the tests run the
// check many times over the same scripts: a script's problems are kept in a cache folder under
// a name that is the hash of this checker, the grammar's installed version and the script's text,
// so that any change to one of them checks the script afresh. A cache that cannot be read or
// written is passed by.
// A script's figures, as the run sums them.
const FIGURES = ['batches', 'variables', 'parameters', 'uses', 'definitions', 'labels', 'orders'];
const CACHE_DIR = path.join(__dirname, 'node_modules', '.cache', 'tsqlcheck');
let checkerHash = null;

function scriptProblems(text) {
    if (checkerHash === null) {
        const hash = crypto.createHash('sha256');
        hash.update(fs.readFileSync(__filename));
        try {
            hash.update(fs.readFileSync(path.join(__dirname, 'node_modules', '.package-lock.json')));
        } catch (e) {
            hash.update('no lock');
        }
        checkerHash = hash.digest('hex');
    }
    const key = crypto.createHash('sha256').update(checkerHash).update('\0').update(text).digest('hex');
    const file = path.join(CACHE_DIR, key + '.json');
    try {
        const kept = JSON.parse(fs.readFileSync(file, 'utf8'));
        if (kept && Array.isArray(kept.problems) && kept.problems.every(p => typeof p === 'string') && kept.figures
            && FIGURES.every(k => Number.isInteger(kept.figures[k])))
            return kept;
    } catch (e) {
        // not kept yet, or unreadable: checked afresh
    }
    const problems = checkScript(text);
    try {
        fs.mkdirSync(CACHE_DIR, { recursive: true });
        // Written whole under another name first: a check running beside this one reads the
        // file whole or not at all.
        const part = `${file}.${process.pid}.part`;
        fs.writeFileSync(part, JSON.stringify(problems));
        fs.renameSync(part, file);
    } catch (e) {
        // the cache is only a saving
    }
    return problems;
}

// ---------------------------------------------------------------------------------------------

function main(argv) {
    const logs = [];
    let scripts = null;
    const nameFiles = [];
    let contractFile = null;
    const options = { textDates: 'fail' };
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--log') logs.push(argv[++i]);
        else if (argv[i] === '--scripts') scripts = argv[++i];
        else if (argv[i] === '--names') nameFiles.push(argv[++i]);
        else if (argv[i] === '--contract') contractFile = argv[++i];
        else if (argv[i] === '--text-dates' && ['fail', 'report-only'].includes(argv[i + 1])) options.textDates = argv[++i];
        else {
            console.error('usage: check.js --log <file> [--scripts <dir>] [--names <file>] [--contract <file>] [--text-dates fail|report-only]');
            return 2;
        }
    }
    const started = Date.now();
    const known = new NameList();
    for (const f of nameFiles)
        readNames(f, known);
    const checkNames = nameFiles.length > 0;
    const contract = contractFile ? readContract(contractFile) : null;
    const grants = scripts ? readGrants(path.join(scripts, 'rights.sql')) : new Map();

    const failures = [];
    const reported = [];
    const report = (what, sql, problems, sentBy, list = failures) => {
        for (const p of problems)
            list.push(`${what}: ${p}\n    ${sql.replace(/\s+/g, ' ').trim()}\n    sent by: ${sentBy}`);
    };

    // The scripts (and those of its sub-folders): checked as the server would run them, and the
    // objects they create.
    if (scripts) {
        const files = [];
        const walk = (dir, shown) => {
            for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
                if (e.isDirectory())
                    walk(path.join(dir, e.name), path.join(shown, e.name));
                else if (e.name.endsWith('.sql'))
                    files.push({ file: path.join(dir, e.name), shown: path.join(shown, e.name) });
            }
        };
        walk(scripts, path.basename(scripts));
        const read = { scripts: 0 };
        for (const k of FIGURES)
            read[k] = 0;
        for (const { file, shown } of files) {
            const text = fs.readFileSync(file, 'utf8');
            createdByScript(text, known);
            const { problems, figures } = scriptProblems(text);
            for (const p of problems)
                failures.push(`${shown}: ${p}`);
            ++read.scripts;
            for (const k of FIGURES)
                read[k] += figures[k];
        }
        console.log(`Read ${read.scripts} scripts of ${path.basename(scripts)}/ in ${read.batches} batches: ${read.variables} declarations of`
            + ` variables and ${read.parameters} of parameters checked for a name declared twice in its batch, and ${read.uses} uses of`
            + ` variables for a declaration before them; ${read.definitions} procedures, functions, views and triggers checked to begin`
            + ` their batch, ${read.labels} labels and GOTOs, and ${read.orders} ORDER BY clauses for a TOP, OFFSET or FOR where`
            + ` the rows have no order of their own.`);
    }

    const figures = { statements: 0, resolvedStatements: 0, columns: 0, resolvedColumns: 0, calls: 0, typedMarkers: 0,
        textDates: 0, textKeys: new Set(), castKeys: 0, unresolved: new Map() };
    const { statements, testLines, problems: logProblems } = readLogs(logs);
    failures.push(...logProblems);
    for (const entry of statements) {
        const sql = serverText(entry);
        const sentBy = [...entry.programs].sort().join(', ');
        const { errors, tree } = parse(sql);
        const problems = dialectProblems(sql, !errors.length);
        const notes = [];
        if (errors.length)
            problems.push('does not parse as T-SQL: ' + errors[0]);
        else {
            const objects = namedObjects(tree, sql);
            problems.push(...oneDotNames(objects));
            problems.push(...serverProblems(sql, tree));
            const shape = statementShape(tree, sql);
            // The markers are sp_executesql's parameters, which the server declares for the statement.
            const markers = (sql.match(/@p\d+\b/g) || []);
            problems.push(...variableProblems(sql, tree, markers).problems.map(p => p.replace(/^line \d+: /, '')));
            problems.push(...batchProblems(sql, tree).problems.map(p => p.replace(/^line \d+: /, '')));
            if (entry.kind !== 'batch') {
                problems.push(...unqualifiedTables(objects, shape.explicitAliases));
                problems.push(...unqualifiedProcedures(objects));
                problems.push(...temporaryTables(sql));
                problems.push(...unqualifiedJoinColumns(tree, sql));
            }
            for (const o of checkNames ? objects : []) {
                if (isServerOwn(o) || known.has(o))
                    continue;
                const shown = (o.database ? o.database + '.' + o.schema + '.' : (o.schema ? o.schema + '.' : '')) + o.object;
                problems.push(`${o.procedure ? 'procedure' : (o.isFunction ? 'function' : 'table')} ${shown} is neither the hospital's nor created by the sql/ scripts`);
            }
            problems.push(...grantProblems(entry, sql, tree, objects, grants));
            if (contract && entry.kind !== 'batch') {
                const r = contractProblems(entry, sql, tree, objects, contract, options);
                problems.push(...r.problems);
                notes.push(...r.reports);
                figures.textDates += r.reports.length;
                if (r.procedureCall)
                    ++figures.calls;
                else {
                    ++figures.statements;
                    if (!r.unresolved.length)
                        ++figures.resolvedStatements;
                    figures.columns += r.columns;
                    figures.resolvedColumns += r.resolved;
                    for (const u of r.unresolved)
                        figures.unresolved.set(u, (figures.unresolved.get(u) || 0) + 1);
                }
                figures.typedMarkers += r.typedMarkers || 0;
                for (const k of r.textKeys)
                    figures.textKeys.add(k);
                figures.castKeys += r.castKeys || 0;
            }
        }
        const what = entry.kind === 'exec' ? 'procedure call' : 'statement';
        report(what, sql, [...new Set(problems)], sentBy);
        report(what, sql, [...new Set(notes)], sentBy, reported);
    }

    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`Checked ${statements.length} distinct statements of the program (${testLines} of the tests' own not checked) in ${seconds} s.`);
    if (contract) {
        console.log(`Against the contract: ${figures.statements} statements, ${figures.resolvedStatements} with every column resolved to its table`
            + ` (${figures.resolvedColumns} of ${figures.columns} column references); ${figures.calls} procedure calls checked for`
            + ` argument count and types; ${figures.typedMarkers} values of statements checked against their column's type;`
            + ` ${figures.textKeys.size} text key columns compared with bound text (${figures.castKeys} comparisons cast to varchar).`);
        if (figures.unresolved.size)
            console.log(`Columns the check cannot tie to a table (in joins without a qualifier, derived tables and common table expressions): ${figures.unresolved.size} distinct names.`);
    }
    if (reported.length) {
        console.log(`${reported.length} reported only (not failing):`);
        for (const r of reported)
            console.log(r);
    }
    if (failures.length) {
        console.log(`${failures.length} problem(s):`);
        for (const f of failures)
            console.log(f);
        return 1;
    }
    return 0;
}

if (require.main === module)
    process.exit(main(process.argv.slice(2)));

module.exports = { checkScript, variableProblems, batchStarts, dialectProblems, serverText, withNamedMarkers, parse, namedObjects, statementShape, readContract, contractProblems,
    readGrants, grantProblems };
