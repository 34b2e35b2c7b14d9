<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Application</name>
    <message>
        <source>Недостаточно памяти для выполнения действия. Действие прервано.</source>
        <translation>Not enough memory for this action. The action was cancelled.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>
Изменения настроек не сохранены. Повторить попытку?</source>
        <translation>
The changed settings were not saved. Try again?</translation>
    </message>
</context>
<context>
    <name>qx::TFormAbout</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>qx::TFormMessage</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>qx::TFormProgress</name>
    <message>
        <source>Загрузка списка протоколов</source>
        <translation>Loading the protocol list</translation>
    </message>
    <message>
        <source>Пожалуйста, подождите...</source>
        <translation>Please wait...</translation>
    </message>
</context>
<context>
    <name>qx::TFormScenarioDescription</name>
    <message>
        <source>Описание сценария</source>
        <translation>Scenario description</translation>
    </message>
    <message>
        <source> Описание: </source>
        <translation> Description: </translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
</context>
</TS>
