/*
 * Test helpers that stand in for the user and for the program's file. The recorder classes install
 * hooks in their constructors and remove them in their destructors, so each one answers from its
 * own queue while it lives. TempApp opens a separate SQLite connection for each insert, exec or
 * rows call, working on the catalogue file beside the program rather than through it. It then
 * starts the main window on the same folder and tears it down with deferred deletions flushed.
 */
#include "tests/fixture.h"

#include <sqlite3.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/form_mdi.h"
#include "shell/form_solapas.h"
#include "shell/windowing/busy.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/screen.h"
#include "store/engine.h"
#include "store/jet_dialect.h"
#include "store/schema.h"

MessageRecorder::MessageRecorder() {
    dialogs::setMessageHook([this](QMessageBox& box) {
        // The text is read from the box's "ormeliaText" property, so what is recorded is what that
        // property holds.
        shown.push_back({box.property("ormeliaText").toString(), box.icon(), box.standardButtons(),
                         box.defaultButton() ? box.standardButton(box.defaultButton())
                                             : QMessageBox::NoButton});
        // Queued answers are used first, oldest first, one for each box shown.
        if (!answers_.empty()) {
            auto a = answers_.front();
            answers_.pop_front();
            return a;
        }
        // With the queue empty, a Yes|No box gets Yes, an Ok|Cancel box gets Ok, and a No|Cancel
        // box gets NoButton.
        auto b = box.standardButtons();
        if (b & QMessageBox::Ok) return QMessageBox::Ok;
        if (b & QMessageBox::Yes) return QMessageBox::Yes;
        return QMessageBox::NoButton;
    });
}

MessageRecorder::~MessageRecorder() {
    dialogs::setMessageHook(nullptr);
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : shown) out << m.text;
    return out;
}

FileChooser::FileChooser() {
    dialogs::setFileHook([this](QFileDialog& dlg) {
        titles << dlg.windowTitle();
        filters << dlg.nameFilters().join(QStringLiteral(";;"));
        folders << dlg.directory().absolutePath();
        // The dialog is recorded even when nothing is queued; the empty string returned then
        // stands for Cancel.
        if (answers_.empty()) return QString();
        QString a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

FileChooser::~FileChooser() {
    dialogs::setFileHook(nullptr);
}

DialogAnswerer::DialogAnswerer() {
    dialogs::setDialogHook([this](QDialog& dlg) {
        ShownDialog d;
        d.name = dlg.objectName();
        // Only named, visible labels are kept. Text boxes are kept when visible even if unnamed,
        // and buttons whatever their visibility, so entries with an empty name overwrite one
        // another.
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (!l->objectName().isEmpty() && !l->isHidden()) d.texts[l->objectName()] = l->text();
        for (QPlainTextEdit* e : dlg.findChildren<QPlainTextEdit*>())
            if (!e->isHidden()) d.texts[e->objectName()] = e->toPlainText();
        for (QPushButton* b : dlg.findChildren<QPushButton*>()) {
            d.texts[b->objectName()] = b->text();
            d.enabled[b->objectName()] = b->isEnabled();
        }
        // A window its own code does not size opens at its size hint (within two thirds of the
        // screen, which here is small).
        d.size = dlg.testAttribute(Qt::WA_Resized) ? dlg.size() : dlg.sizeHint();
        shown.push_back(d);
        QString button = QStringLiteral("BtnCancelar");
        if (!answers_.empty()) {
            // An empty queued entry still uses up its turn but keeps the Cancel default.
            if (!answers_.front().isEmpty()) button = answers_.front();
            answers_.pop_front();
        }
        // Unless a clicked button's handler sets another result, the hook returns Rejected, also
        // when no child has the queued name.
        dlg.setResult(QDialog::Rejected);
        // "ChkA+BtnB" ticks A and then presses B. click() does nothing on a disabled button, as
        // a mouse click would.
        for (const QString& name : button.split(QLatin1Char('+')))
            if (auto* b = dlg.findChild<QAbstractButton*>(name)) b->click();
        return dlg.result();
    });
}

DialogAnswerer::~DialogAnswerer() {
    dialogs::setDialogHook(nullptr);
}

TempApp::TempApp(bool withCatalogue) {
    if (withCatalogue) {
        QString problem = schema::createEmpty(catalogue());
        if (!problem.isEmpty()) qFatal("%s", qPrintable(problem));
    }
}

TempApp::~TempApp() {
    // Without an event loop, objects passed to deleteLater would never be destroyed. Flushing them
    // here destroys them while the temporary folder still exists.
    mdi_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The file is opened without SQLITE_OPEN_CREATE, so the catalogue must already exist. The 2000 ms
// busy timeout lets a call wait for a lock held by the program's own connection.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        jet::install(db);
        sqlite3_busy_timeout(db, 2000);
    }
    ~Raw() { sqlite3_close(db); }
};

void bind(sqlite3_stmt* st, int i, const QVariant& v) {
    // Only Int and LongLong bind as integers. Everything else binds as text: 2.5 binds "2.5", and
    // an invalid QVariant binds as empty text, not NULL.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, i, v.toLongLong());
    else {
        QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
}

QVariant column(sqlite3_stmt* st, int i) {
    // Integers come back as qlonglong, floats as double and NULL as an invalid QVariant.
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        case SQLITE_NULL:
            return {};
        default:
            return columnText(st, i);
    }
}

}  // namespace

qint64 TempApp::insert(const QString& table, const QVariantMap& values) {
    Raw raw(catalogue());
    QStringList cols, marks;
    // The column list and the later binding loop walk the same map in key order, so they line up.
    // For example, {"b":2,"a":"x"} gives (a,b) VALUES (?,?), bound "x" then 2.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw.db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(raw.db));
    int i = 1;
    for (const QVariant& v : values) bind(st, i++, v);
    if (sqlite3_step(st) != SQLITE_DONE) qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(raw.db));
    sqlite3_finalize(st);
    const qint64 key = sqlite3_last_insert_rowid(raw.db);
    // A record as the program saves it: with its sort keys (a catalogue of an older version
    // has none).
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(raw.db, "PRAGMA user_version", -1, &version, nullptr);
    // Sort keys are refreshed only when user_version equals schema::kVersion and
    // registers::byTable knows the table. Rows in older catalogues stay exactly as inserted.
    const bool keyed =
        sqlite3_step(version) == SQLITE_ROW && sqlite3_column_int(version, 0) == schema::kVersion;
    sqlite3_finalize(version);
    if (const RegisterDef* d = registers::byTable(table); d && keyed)
        if (schema::freshenKeys(raw.db, *d) != SQLITE_OK)
            qFatal("sort keys of %s: %s", qPrintable(table), sqlite3_errmsg(raw.db));
    return key;
}

void TempApp::exec(const QString& sql) {
    Raw raw(catalogue());
    char* err = nullptr;
    if (sqlite3_exec(raw.db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), err);
}

QList<QVariantMap> TempApp::rows(const QString& sql) {
    Raw raw(catalogue());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw.db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(raw.db));
    QList<QVariantMap> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantMap row;
        // A map entry is keyed by column name, so two result columns with the same name leave only
        // the later one.
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.insert(QString::fromUtf8(sqlite3_column_name(st, i)), column(st, i));
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

QVariant TempApp::scalar(const QString& sql) {
    auto r = rows(sql);
    // QVariantMap orders by key, so this returns the alphabetically first column of the first row:
    // "SELECT b, a" yields a's value. No rows gives an invalid QVariant.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

FormMdi& TempApp::start() {
    mdi_ = std::make_unique<FormMdi>(folder());
    // A refused start-up only warns, so the test can still inspect the messages that were
    // recorded.
    if (!mdi_->Load()) qWarning("start-up refused the catalogue");
    return *mdi_;
}

FormMdi& TempApp::enter() {
    FormMdi& m = start();
    auto* splash = m.solapas().loadedScreen(0);
    if (!splash) qFatal("no splash");
    QWidget* lab = splash->findChild<QWidget*>(QStringLiteral("LabContinuar"));
    // With the splash's continue label present, a real mouse click enters. Otherwise screen 15 is
    // shown and loaded directly.
    if (lab) {
        QTest::mouseClick(lab, Qt::LeftButton);
    } else {
        m.solapas().OcultarFormulario();
        m.solapas().MostrarFormulario(15);
        if (auto* s = m.solapas().loadedScreen(15)) s->Carga();
    }
    // Flushes deletions scheduled by the switch, so the splash is gone before the test looks at
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m;
}

void TempApp::close(bool compact) {
    if (!mdi_) return;
    // The answer is queued before closing so the prompt raised during close takes it. If no box
    // appears, it stays queued for the next one.
    messages.answer(compact ? QMessageBox::Yes : QMessageBox::No);
    mdi_->close();
    mdi_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString makePicture(const QString& folder, const QString& name, int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 160));
    QString path = folder + QLatin1Char('/') + name;
    img.save(path, format);
    return path;
}

void makeCatalogue(const QString& path, int version) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    jet::install(db);
    // A failing statement stops the script. Closing the connection with the transaction still open
    // rolls it back, so no partial schema remains.
    const QString script = "BEGIN;\n" + schema::createScript(version) + "COMMIT;";
    char* err = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free. The check comes after cleanup because QVERIFY2
    // returns from the function on failure.
    const QString problem = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(problem));
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ProgressAnswerer::ProgressAnswerer(std::function<bool(QProgressDialog&)> answer) {
    // A zero delay makes the progress window appear at once. The destructor sets the delay back to
    // 500.
    busy::setDelay(0);
    busy::setHook(std::move(answer));
}

ProgressAnswerer::~ProgressAnswerer() {
    busy::setHook(nullptr);
    busy::setDelay(500);
}
