#pragma once

#include "common/Texts.h"
#include "data/DataModule.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace th::test {

// A store on a fresh database file in its own temporary folder.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("th_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        store = std::make_unique<TdmMain>(dir_ / "Datastore" / "tallyhoop.sqlite");
    }
    void TearDown() override {
        if (QSqlDatabase::contains(raw_)) {
            QSqlDatabase::database(raw_, false).close();
            QSqlDatabase::removeDatabase(raw_);
        }
        store.reset();
        std::filesystem::remove_all(dir_);
    }

    // A connection of the test's own to the store's file: the program reaches the tables only
    // through the store's operations, the test looks at them directly and can make them refuse.
    QSqlDatabase Raw() {
        if (!QSqlDatabase::contains(raw_)) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", raw_);
            db.setDatabaseName(QString::fromStdString(store->DatabaseFile().string()));
            EXPECT_TRUE(db.open());
        }
        return QSqlDatabase::database(raw_);
    }

    // Every row of a table, one line per row with its fields joined by "|", in `order`.
    std::string Dump(const std::string& table, const std::string& order) {
        QSqlQuery q(Raw());
        EXPECT_TRUE(
            q.exec(QString::fromStdString("SELECT * FROM " + table + " ORDER BY " + order)));
        std::string out;
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += Concat(i ? "|" : "", q.value(i).toString().toStdString());
            out += "\n";
        }
        return out;
    }

    int Count(const std::string& sql) {
        QSqlQuery q(Raw());
        EXPECT_TRUE(q.exec(QString::fromStdString(sql)));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The recorded rows of one language, as "TYPE|text|translation" lines in key order.
    std::string Rows(const std::string& language) {
        QSqlQuery q(Raw());
        q.prepare("SELECT StringType, NonTranslatedString, TranslatedString FROM translate "
                  "WHERE Language = ? ORDER BY StringType, NonTranslatedString");
        q.addBindValue(QString::fromStdString(language));
        q.exec();
        std::string out;
        while (q.next())
            out += q.value(0).toString().toStdString() + "|" + q.value(1).toString().toStdString() +
                   "|" + q.value(2).toString().toStdString() + "\n";
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<TdmMain> store;
    QString raw_ = QStringLiteral("th_test_raw");
};

} // namespace th::test
