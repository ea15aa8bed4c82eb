#!/usr/bin/env node
// Reads the statement log that the program writes under VELMOR_SQL_LOG and checks every
// distinct statement the program sent as SQL Server would receive it:
//   - it parses with a T-SQL grammar (the '?' markers read as @p1, @p2, ...);
//   - it holds nothing a grammar lets through but the server refuses (a database-qualified
//     name with one dot, SQLite's functions, LIMIT, ||, INSERT OR, double-quoted strings,
//     date literals outside datetime's range);
//   - every table, procedure and function it names is one the hospital's databases hold
//     (the list given with --names) or one that the scripts in --scripts create.
// The scripts are checked the same way. Exits 1 naming each bad statement and the programs
// that sent it.
//
//   node check.js --log <file> [--log <file>...] [--scripts <dir>] [--names <file>]
'use strict';

const fs = require('fs');
const path = require('path');

let sqlParser;
try {
    sqlParser = require('antlr4ts-sql');
} catch (e) {
    console.error('The T-SQL grammar is not installed: run tools/deps.sh (it installs tools/tsqlcheck/node_modules).');
    process.exit(2);
}
const { TSqlParser } = sqlParser.TSQLGrammar;
const { PredictionMode } = require('antlr4ts/atn/PredictionMode');

// The hospital's databases, as statements qualify their objects.
const DATABASES = ['PATIENT_DATA', 'STATION', 'BILLING', 'BUILD_FILE', 'CLINICAL_AREA', 'HEMODIALYSIS',
    'INVENTORY', 'LABORATORY', 'PASSWORD', 'RADIOLOGY', 'REPORTS'];

// ---------------------------------------------------------------------------------------------
// Reading the log

function unescapeField(text) {
    return text.replace(/\\(.)/g, (m, c) => ({ n: '\n', r: '\r', t: '\t', '\\': '\\' }[c] ?? m));
}

// Answers [{kind, text, programs: Set, types: Set}], one per distinct program statement, and the count of
// the tests' own.
function readLogs(files) {
    const statements = new Map();
    let testLines = 0;
    for (const file of files) {
        if (!fs.existsSync(file))
            continue;
        for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
            if (!line)
                continue;
            const fields = line.split('\t');
            if (fields.length < 4)
                continue;
            const [program, origin, kind] = fields;
            if (origin !== 'program') {
                ++testLines;
                continue;
            }
            // The fifth field: the types the values were bound with ("nvarchar,datetime,...").
            const [text, types = ''] = fields.slice(3);
            const key = kind + '\t' + text;
            if (!statements.has(key))
                statements.set(key, { kind, text: unescapeField(text), programs: new Set(), types: new Set() });
            statements.get(key).programs.add(unescapeField(program));
            statements.get(key).types.add(unescapeField(types));
        }
    }
    return { statements: [...statements.values()], testLines };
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
    if (entry.kind === 'exec') {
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
    for (const p of parts)
        if (p.type === 'string' && dateLiteralOutOfRange(p.text))
            problems.push(`the date ${p.text} is outside datetime's range (1753-01-01 to 9999-12-31 23:59:59.997)`);
    return problems;
}

// ---------------------------------------------------------------------------------------------
// The grammar

const grammar = new sqlParser.antlr4tsSQL(sqlParser.SQLDialect.TSQL);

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
    parser.errorHandler = new sqlParser.BailErrorStrategy();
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

function main(argv) {
    const logs = [];
    let scripts = null;
    const nameFiles = [];
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--log') logs.push(argv[++i]);
        else if (argv[i] === '--scripts') scripts = argv[++i];
        else if (argv[i] === '--names') nameFiles.push(argv[++i]);
        else {
            console.error('usage: check.js --log <file> [--scripts <dir>] [--names <file>]');
            return 2;
        }
    }
    const started = Date.now();
    const known = new NameList();
    for (const f of nameFiles)
        readNames(f, known);
    const checkNames = nameFiles.length > 0;

    const failures = [];
    const report = (what, sql, problems, sentBy) => {
        for (const p of problems)
            failures.push(`${what}: ${p}\n    ${sql.replace(/\s+/g, ' ').trim()}\n    sent by: ${sentBy}`);
    };

    // The scripts: checked as the server would run them, and the objects they create.
    if (scripts) {
        for (const file of fs.readdirSync(scripts).filter(f => f.endsWith('.sql')).sort()) {
            const text = fs.readFileSync(path.join(scripts, file), 'utf8');
            createdByScript(text, known);
            const { errors, tree } = parse(text);
            const problems = errors.slice(0, 3).map(e => 'does not parse as T-SQL: ' + e);
            for (const p of dialectProblems(text, !errors.length))
                problems.push(p);
            if (!errors.length)
                problems.push(...oneDotNames(namedObjects(tree, text)));
            for (const p of problems)
                failures.push(`${path.join(path.basename(scripts), file)}: ${p}`);
        }
    }

    const { statements, testLines } = readLogs(logs);
    for (const entry of statements) {
        const sql = serverText(entry);
        const sentBy = [...entry.programs].sort().join(', ');
        const { errors, tree } = parse(sql);
        const problems = dialectProblems(sql, !errors.length);
        if (errors.length)
            problems.push('does not parse as T-SQL: ' + errors[0]);
        else {
            const objects = namedObjects(tree, sql);
            problems.push(...oneDotNames(objects));
            for (const o of checkNames ? objects : []) {
                if (isServerOwn(o) || known.has(o))
                    continue;
                const shown = (o.database ? o.database + '.' + o.schema + '.' : (o.schema ? o.schema + '.' : '')) + o.object;
                problems.push(`${o.procedure ? 'procedure' : (o.isFunction ? 'function' : 'table')} ${shown} is neither the hospital's nor created by the sql/ scripts`);
            }
        }
        report(entry.kind === 'exec' ? 'procedure call' : 'statement', sql, [...new Set(problems)], sentBy);
    }

    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`Checked ${statements.length} distinct statements of the program (${testLines} of the tests' own not checked) in ${seconds} s.`);
    if (logs.length && !logs.some(f => fs.existsSync(f)))
        console.log(`No statement log at ${logs.join(', ')}: the tests that ran sent no statement.`);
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

module.exports = { dialectProblems, serverText, withNamedMarkers, parse, namedObjects };
