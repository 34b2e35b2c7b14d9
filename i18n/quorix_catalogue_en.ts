<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Parameters</name>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>мин</source>
        <translation>min</translation>
    </message>
    <message>
        <source>% (100 = 500 пикс./с)</source>
        <translation>% (100 = 500 px/s)</translation>
    </message>
    <message>
        <source>π/360 в с</source>
        <translation>π/360 per s</translation>
    </message>
    <message>
        <source>пикс. при ширине 1366</source>
        <translation>px at 1366 width</translation>
    </message>
    <message>
        <source>ответов</source>
        <translation>responses</translation>
    </message>
    <message>
        <source>шаров</source>
        <translation>balls</translation>
    </message>
    <message>
        <source>% размера шара</source>
        <translation>% of ball size</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Без ограничения времени</source>
        <translation>No time limit</translation>
    </message>
    <message>
        <source>Тренировка не заканчивается по времени.</source>
        <translation>The training does not end after a set time.</translation>
    </message>
    <message>
        <source>Длительность тренировки, с</source>
        <translation>Training length, s</translation>
    </message>
    <message>
        <source>Через сколько секунд тренировка заканчивается. Если задано, заменяет длительность в минутах.</source>
        <translation>After how many seconds the training ends. When set, it replaces the length in minutes.</translation>
    </message>
    <message>
        <source>Длительность тренировки, мин</source>
        <translation>Training length, min</translation>
    </message>
    <message>
        <source>Через сколько минут тренировка заканчивается; 0 — без ограничения.</source>
        <translation>After how many minutes the training ends; 0 means no limit.</translation>
    </message>
    <message>
        <source>Без ограничения числа ответов</source>
        <translation>No response limit</translation>
    </message>
    <message>
        <source>Тренировка не заканчивается по числу ответов.</source>
        <translation>The training does not end after a set number of responses.</translation>
    </message>
    <message>
        <source>Число ответов до конца</source>
        <translation>Response limit</translation>
    </message>
    <message>
        <source>Тренировка заканчивается, когда дано столько ответов; 0 — без ограничения.</source>
        <translation>The training ends once this many responses have been given; 0 means no limit.</translation>
    </message>
    <message>
        <source>Ограничить время этапа</source>
        <translation>Limit stage time</translation>
    </message>
    <message>
        <source>У каждого этапа есть предельное время.</source>
        <translation>Every stage has a time limit.</translation>
    </message>
    <message>
        <source>Время этапа</source>
        <translation>Stage time</translation>
    </message>
    <message>
        <source>Сколько длится этап, если время этапа ограничено.</source>
        <translation>How long a stage lasts when the stage time is limited.</translation>
    </message>
    <message>
        <source>Конец этапа правой кнопкой</source>
        <translation>Right click ends stage</translation>
    </message>
    <message>
        <source>Правый щелчок заканчивает этап; этап, закончившийся иначе, ждёт правого щелчка перед следующим.</source>
        <translation>A right click ends the stage; a stage that ended otherwise waits for a right click before the next one.</translation>
    </message>
    <message>
        <source>Этап начинается по щелчку</source>
        <translation>Stage starts on click</translation>
    </message>
    <message>
        <source>Каждый этап стоит, пока занимающийся не нажмёт среднюю кнопку мыши или Ctrl.</source>
        <translation>Every stage waits until the trainee presses the middle mouse button or Ctrl.</translation>
    </message>
    <message>
        <source>Повторять этап с ошибкой</source>
        <translation>Repeat stage after error</translation>
    </message>
    <message>
        <source>Этап с ошибкой строится заново из тех же таблиц и не засчитывается.</source>
        <translation>A stage with an error is built again from the same tables and does not count as passed.</translation>
    </message>
    <message>
        <source>Новая расстановка на каждом этапе</source>
        <translation>New layout every stage</translation>
    </message>
    <message>
        <source>Каждый этап расставляет все шары заново, а не оставляет их там, где они были.</source>
        <translation>Every stage places all balls anew instead of leaving them where they were.</translation>
    </message>
    <message>
        <source>Показ целей в начале этапа</source>
        <translation>Targets shown at stage start</translation>
    </message>
    <message>
        <source>Сколько в начале этапа отмечены шары, которые надо найти.</source>
        <translation>How long the balls to be found are marked at the start of a stage.</translation>
    </message>
    <message>
        <source>Показ ненайденных в конце этапа</source>
        <translation>Missed targets at stage end</translation>
    </message>
    <message>
        <source>Сколько в конце этапа показываются ненайденные цели (цвета «последний»).</source>
        <translation>How long the targets not found are shown at the end of a stage (in the missed-target colours).</translation>
    </message>
    <message>
        <source>Одна цель на этап</source>
        <translation>One target per stage</translation>
    </message>
    <message>
        <source>Первый верный выбор заканчивает этап.</source>
        <translation>The first correct pick ends the stage.</translation>
    </message>
    <message>
        <source>Выбирать цели по порядку</source>
        <translation>Pick targets in order</translation>
    </message>
    <message>
        <source>Цель засчитывается, только если она первая из ещё не найденных.</source>
        <translation>A target counts only if it is the first of those not yet found.</translation>
    </message>
    <message>
        <source>Число шаров</source>
        <translation>Number of balls</translation>
    </message>
    <message>
        <source>Сколько шаров (целей и отвлекающих вместе) может быть на этапе. Больше 1000 — тренировка сразу заканчивается ошибкой.</source>
        <translation>How many balls (targets and distractors together) a stage may have. Above 1000, the training ends at once with an error.</translation>
    </message>
    <message>
        <source>Как набирается число шаров</source>
        <translation>Ball count mode</translation>
    </message>
    <message>
        <source>Добирать ли отвлекающие шары до заданного числа шаров.</source>
        <translation>Whether distractors are added until the set number of balls is reached.</translation>
    </message>
    <message>
        <source>1=сколько даёт таблица отвлекающих;2=добирать до числа шаров</source>
        <translation>1=as in the distractor table;2=fill up to the number of balls</translation>
    </message>
    <message>
        <source>Отвлекающие в паре с целями</source>
        <translation>Distractors paired with targets</translation>
    </message>
    <message>
        <source>Список таблиц отвлекающих шаров выравнивается по списку таблиц целей и перемешивается вместе с ним.</source>
        <translation>The list of distractor tables is made as long as the list of target tables and shuffled together with it.</translation>
    </message>
    <message>
        <source>Прибавка шаров после этапа</source>
        <translation>Balls added after stage</translation>
    </message>
    <message>
        <source>Сколько отвлекающих шаров добавляется после каждого этапа.</source>
        <translation>How many distractors are added after each stage.</translation>
    </message>
    <message>
        <source>Убавка шаров после ошибки</source>
        <translation>Balls removed after error</translation>
    </message>
    <message>
        <source>Сколько добавленных шаров убирается после этапа с ошибкой.</source>
        <translation>How many of the added balls are removed after a stage with an error.</translation>
    </message>
    <message>
        <source>Наибольшее число шаров</source>
        <translation>Largest number of balls</translation>
    </message>
    <message>
        <source>Больше скольких шаров прибавка не поднимает.</source>
        <translation>Additions never raise the number of balls above this.</translation>
    </message>
    <message>
        <source>Размер шаров</source>
        <translation>Ball size</translation>
    </message>
    <message>
        <source>Размер шара (наименьший, если задан разброс).</source>
        <translation>Size of a ball (the smallest, when a range is set).</translation>
    </message>
    <message>
        <source>как размер шаров</source>
        <translation>as ball size</translation>
    </message>
    <message>
        <source>Наибольший размер шаров</source>
        <translation>Largest ball size</translation>
    </message>
    <message>
        <source>Верхняя граница разброса размеров.</source>
        <translation>Upper end of the size range.</translation>
    </message>
    <message>
        <source>Уменьшать шары</source>
        <translation>Shrink balls</translation>
    </message>
    <message>
        <source>Шары становятся меньше по мере верных ответов.</source>
        <translation>Balls get smaller as correct responses are given.</translation>
    </message>
    <message>
        <source>Шаг уменьшения размера</source>
        <translation>Size decrease step</translation>
    </message>
    <message>
        <source>На сколько уменьшается размер за один шаг.</source>
        <translation>How much the size shrinks in one step.</translation>
    </message>
    <message>
        <source>Верных ответов на шаг размера</source>
        <translation>Correct responses per size step</translation>
    </message>
    <message>
        <source>После скольких верных ответов шары уменьшаются на один шаг.</source>
        <translation>After how many correct responses the balls shrink by one step.</translation>
    </message>
    <message>
        <source>Наименьший размер шаров</source>
        <translation>Smallest ball size</translation>
    </message>
    <message>
        <source>Меньше этого размера шары не уменьшаются.</source>
        <translation>Balls do not shrink below this size.</translation>
    </message>
    <message>
        <source>Скорость шаров</source>
        <translation>Ball speed</translation>
    </message>
    <message>
        <source>Скорость движения шаров (наименьшая, если задан разброс); 100 % — 500 пикселей в секунду.</source>
        <translation>Speed of the balls (the lowest, when a range is set); 100 % is 500 pixels per second.</translation>
    </message>
    <message>
        <source>как скорость шаров</source>
        <translation>as ball speed</translation>
    </message>
    <message>
        <source>Наибольшая скорость шаров</source>
        <translation>Highest ball speed</translation>
    </message>
    <message>
        <source>Верхняя граница разброса скоростей.</source>
        <translation>Upper end of the speed range.</translation>
    </message>
    <message>
        <source>Прибавка скорости после этапа</source>
        <translation>Speed increase after stage</translation>
    </message>
    <message>
        <source>На сколько растёт скорость после пройденного этапа.</source>
        <translation>How much the speed rises after a passed stage.</translation>
    </message>
    <message>
        <source>Предел прибавки скорости за этапы</source>
        <translation>Speed cap for stage increases</translation>
    </message>
    <message>
        <source>Выше какой скорости прибавка за этапы не поднимает.</source>
        <translation>Stage increases never raise the speed above this.</translation>
    </message>
    <message>
        <source>Ответов подряд на шаг скорости</source>
        <translation>Responses in a row per speed step</translation>
    </message>
    <message>
        <source>После скольких верных ответов подряд скорость растёт, и после скольких неверных подряд — падает.</source>
        <translation>After how many correct responses in a row the speed rises, and after how many incorrect ones in a row it falls.</translation>
    </message>
    <message>
        <source>Прибавка скорости за верные ответы</source>
        <translation>Speed increase for correct responses</translation>
    </message>
    <message>
        <source>На сколько растёт скорость после серии верных ответов.</source>
        <translation>How much the speed rises after a run of correct responses.</translation>
    </message>
    <message>
        <source>Предел прибавки за верные ответы</source>
        <translation>Speed cap for correct responses</translation>
    </message>
    <message>
        <source>Выше какой скорости прибавка за верные ответы не поднимает.</source>
        <translation>Increases for correct responses never raise the speed above this.</translation>
    </message>
    <message>
        <source>Убавка скорости за неверные ответы</source>
        <translation>Speed decrease for incorrect responses</translation>
    </message>
    <message>
        <source>На сколько падает скорость после серии неверных ответов.</source>
        <translation>How much the speed falls after a run of incorrect responses.</translation>
    </message>
    <message>
        <source>Предел убавки за неверные ответы</source>
        <translation>Speed floor for incorrect responses</translation>
    </message>
    <message>
        <source>Ниже какой скорости убавка за неверные ответы не опускает.</source>
        <translation>Decreases for incorrect responses never lower the speed below this.</translation>
    </message>
    <message>
        <source>Убавка скорости после ошибки этапа</source>
        <translation>Speed decrease after stage error</translation>
    </message>
    <message>
        <source>На сколько падает скорость после этапа с ошибкой.</source>
        <translation>How much the speed falls after a stage with an error.</translation>
    </message>
    <message>
        <source>Предел убавки после ошибки этапа</source>
        <translation>Speed floor after stage error</translation>
    </message>
    <message>
        <source>Ниже какой скорости убавка после ошибок этапа не опускает.</source>
        <translation>Decreases after stage errors never lower the speed below this.</translation>
    </message>
    <message>
        <source>Постоянная скорость шаров</source>
        <translation>Constant ball speed</translation>
    </message>
    <message>
        <source>После каждого шага скорость шара возвращается к заданной: столкновения меняют только направление.</source>
        <translation>After every move a ball returns to its set speed, so collisions change only its direction.</translation>
    </message>
    <message>
        <source>Объёмное движение (3-D)</source>
        <translation>Motion in depth (3-D)</translation>
    </message>
    <message>
        <source>Шары движутся и в глубину; работает толчок шаров.</source>
        <translation>Balls also move in depth, and a ball can be given a push.</translation>
    </message>
    <message>
        <source>Шары в линию</source>
        <translation>Balls in a line</translation>
    </message>
    <message>
        <source>Шары стоят в одной горизонтальной линии через центр экрана и не сталкиваются.</source>
        <translation>Balls stand in one horizontal line through the centre of the screen and do not collide.</translation>
    </message>
    <message>
        <source>Цели по краям линии</source>
        <translation>Targets at line ends</translation>
    </message>
    <message>
        <source>В линии цели стоят на обоих концах.</source>
        <translation>In the line, the targets stand at both ends.</translation>
    </message>
    <message>
        <source>Тот же текст — то же место</source>
        <translation>Same text, same place</translation>
    </message>
    <message>
        <source>Шар встаёт на место шара предыдущего этапа с тем же текстом; найденный шар сохраняет содержимое.</source>
        <translation>A ball takes the place of the previous stage&apos;s ball with the same text; a found ball keeps its content.</translation>
    </message>
    <message>
        <source>Вращение шаров</source>
        <translation>Ball rotation</translation>
    </message>
    <message>
        <source>Вращаются ли шары и с какого момента.</source>
        <translation>Whether the balls rotate, and from what moment.</translation>
    </message>
    <message>
        <source>0=не вращаются;1=с начала этапа;2=после показа фразы</source>
        <translation>0=no rotation;1=from stage start;2=after the phrase</translation>
    </message>
    <message>
        <source>Направление вращения</source>
        <translation>Rotation direction</translation>
    </message>
    <message>
        <source>В какую сторону вращаются шары.</source>
        <translation>Which way the balls rotate.</translation>
    </message>
    <message>
        <source>1=случайное;2=обратное;3=прямое</source>
        <translation>1=random;2=reverse;3=forward</translation>
    </message>
    <message>
        <source>Отвлекающие вращаются навстречу</source>
        <translation>Distractors rotate the other way</translation>
    </message>
    <message>
        <source>Отвлекающие шары вращаются в сторону, противоположную целям.</source>
        <translation>Distractors rotate in the direction opposite to the targets.</translation>
    </message>
    <message>
        <source>Смена направления вращения</source>
        <translation>Rotation direction change</translation>
    </message>
    <message>
        <source>Меняется ли общее направление вращения на каждом этапе.</source>
        <translation>Whether the common rotation direction changes at every stage.</translation>
    </message>
    <message>
        <source>0=не меняется;1=меняется на каждом этапе</source>
        <translation>0=no change;1=changes every stage</translation>
    </message>
    <message>
        <source>Своё направление у каждого шара</source>
        <translation>Own direction for each ball</translation>
    </message>
    <message>
        <source>Каждый шар получает своё направление вращения.</source>
        <translation>Each ball gets its own rotation direction.</translation>
    </message>
    <message>
        <source>Скорость вращения, от</source>
        <translation>Lowest rotation speed</translation>
    </message>
    <message>
        <source>Нижняя граница скорости вращения; единица — π/360 в секунду.</source>
        <translation>Lower end of the rotation speed; the unit is π/360 per second.</translation>
    </message>
    <message>
        <source>Скорость вращения, до</source>
        <translation>Highest rotation speed</translation>
    </message>
    <message>
        <source>Верхняя граница скорости вращения; единица — π/360 в секунду.</source>
        <translation>Upper end of the rotation speed; the unit is π/360 per second.</translation>
    </message>
    <message>
        <source>Смена скорости вращения</source>
        <translation>Rotation speed change</translation>
    </message>
    <message>
        <source>Выбирается ли новая общая скорость вращения на каждом этапе.</source>
        <translation>Whether a new common rotation speed is chosen at every stage.</translation>
    </message>
    <message>
        <source>0=не меняется;1=новая на каждом этапе</source>
        <translation>0=no change;1=new every stage</translation>
    </message>
    <message>
        <source>Своя скорость вращения у каждого шара</source>
        <translation>Own rotation speed for each ball</translation>
    </message>
    <message>
        <source>Каждый шар получает свою скорость вращения.</source>
        <translation>Each ball gets its own rotation speed.</translation>
    </message>
    <message>
        <source>Ранние ответы</source>
        <translation>Early responses</translation>
    </message>
    <message>
        <source>Ответы засчитываются и во время показа фразы, и до скрытия содержимого; ранний ответ прерывает показ фразы.</source>
        <translation>Responses also count while the phrase is shown and before the content is hidden; an early response ends the phrase display.</translation>
    </message>
    <message>
        <source>Цвет рамки после раннего ответа</source>
        <translation>Border colour after early response</translation>
    </message>
    <message>
        <source>Цвет рамки подсказки у шаров, подсказанных после раннего ответа.</source>
        <translation>Colour of the hint border of balls hinted after an early response.</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Через заданное время подсказывается следующая цель.</source>
        <translation>After a set time the next target is hinted.</translation>
    </message>
    <message>
        <source>Задержка подсказки</source>
        <translation>Hint delay</translation>
    </message>
    <message>
        <source>Через сколько после начала этапа или верного выбора появляется подсказка; 0 — сразу.</source>
        <translation>How long after the stage start or a correct pick the hint appears; 0 means at once.</translation>
    </message>
    <message>
        <source>Что подсказывать</source>
        <translation>What to hint</translation>
    </message>
    <message>
        <source>Подсказывается одна следующая цель или все ненайденные.</source>
        <translation>Whether the hint shows only the next target or all targets not yet found.</translation>
    </message>
    <message>
        <source>1=следующую цель;2=все ненайденные цели</source>
        <translation>1=next target;2=all targets not yet found</translation>
    </message>
    <message>
        <source>Подсказка — ошибка</source>
        <translation>Hint counts as error</translation>
    </message>
    <message>
        <source>Показанная подсказка проваливает этап, а ответ во время подсказки считается неверным.</source>
        <translation>A shown hint fails the stage, and a response while the hint is shown counts as incorrect.</translation>
    </message>
    <message>
        <source>Подсказка после ошибки</source>
        <translation>Hint after error</translation>
    </message>
    <message>
        <source>Неверный ответ сразу показывает подсказку.</source>
        <translation>An incorrect response shows the hint at once.</translation>
    </message>
    <message>
        <source>Цвет рамки подсказки</source>
        <translation>Hint border colour</translation>
    </message>
    <message>
        <source>Цвет рамки, которой подсказывается шар.</source>
        <translation>Colour of the border that marks a hinted ball.</translation>
    </message>
    <message>
        <source>Толщина рамки подсказки</source>
        <translation>Hint border width</translation>
    </message>
    <message>
        <source>Толщина рамки подсказки в процентах размера шара.</source>
        <translation>Width of the hint border, in percent of the ball size.</translation>
    </message>
    <message>
        <source>Отметка найденного шара</source>
        <translation>Found-ball mark</translation>
    </message>
    <message>
        <source>Сколько найденный шар носит отметку «найден».</source>
        <translation>How long a found ball carries the “found” mark.</translation>
    </message>
    <message>
        <source>Какие шары отмечать</source>
        <translation>Which balls to mark</translation>
    </message>
    <message>
        <source>Какие шары отмечаются в начале этапа и после каждого верного выбора.</source>
        <translation>Which balls are marked at the stage start and after each correct pick.</translation>
    </message>
    <message>
        <source>0=никакие;1=первую ненайденную цель;2=все ненайденные цели;3=все шары</source>
        <translation>0=none;1=first target not yet found;2=all targets not yet found;3=all balls</translation>
    </message>
    <message>
        <source>Время отметки</source>
        <translation>Mark time</translation>
    </message>
    <message>
        <source>Сколько держится эта отметка.</source>
        <translation>How long this mark lasts.</translation>
    </message>
    <message>
        <source>Перекрашивать найденный шар</source>
        <translation>Recolour found ball</translation>
    </message>
    <message>
        <source>Найденный шар рисуется цветами подсказки.</source>
        <translation>A found ball is drawn in the hint colours.</translation>
    </message>
    <message>
        <source>Скрытие содержимого шаров</source>
        <translation>Ball content hiding</translation>
    </message>
    <message>
        <source>Скрываются ли тексты и цвета шаров после начала движения.</source>
        <translation>Whether the texts and colours of the balls are hidden after the motion starts.</translation>
    </message>
    <message>
        <source>0=не скрывать;1=скрыть, открывать после верного выбора;2=скрыть, найденные остаются открытыми</source>
        <translation>0=do not hide;1=hide, show again after a correct pick;2=hide, found balls stay shown</translation>
    </message>
    <message>
        <source>Задержка скрытия</source>
        <translation>Hiding delay</translation>
    </message>
    <message>
        <source>Через сколько после начала этапа содержимое скрывается (начальное значение).</source>
        <translation>How long after the stage start the content is hidden (starting value).</translation>
    </message>
    <message>
        <source>Прибавка задержки скрытия</source>
        <translation>Hiding delay increase</translation>
    </message>
    <message>
        <source>На сколько задержка растёт после верного выбора.</source>
        <translation>How much the delay grows after a correct pick.</translation>
    </message>
    <message>
        <source>Предел прибавки задержки</source>
        <translation>Delay increase limit</translation>
    </message>
    <message>
        <source>Выше какого значения задержка не растёт.</source>
        <translation>The delay does not grow above this value.</translation>
    </message>
    <message>
        <source>Убавка задержки скрытия</source>
        <translation>Hiding delay decrease</translation>
    </message>
    <message>
        <source>На сколько задержка уменьшается после верного выбора.</source>
        <translation>How much the delay shrinks after a correct pick.</translation>
    </message>
    <message>
        <source>Предел убавки задержки</source>
        <translation>Delay decrease limit</translation>
    </message>
    <message>
        <source>Ниже какого значения задержка не уменьшается.</source>
        <translation>The delay does not shrink below this value.</translation>
    </message>
    <message>
        <source>Убавлять задержку только без ошибок</source>
        <translation>Decrease delay only without errors</translation>
    </message>
    <message>
        <source>Задержка уменьшается, только пока на этапе нет ошибки.</source>
        <translation>The delay shrinks only while the stage has no error.</translation>
    </message>
    <message>
        <source>Свои цвета подсказки</source>
        <translation>Custom hint colours</translation>
    </message>
    <message>
        <source>Подсказанный шар рисуется двумя цветами ниже.</source>
        <translation>A hinted ball is drawn in the two colours below.</translation>
    </message>
    <message>
        <source>цвет шара</source>
        <translation>ball colour</translation>
    </message>
    <message>
        <source>Цвет шара при подсказке</source>
        <translation>Ball colour when hinted</translation>
    </message>
    <message>
        <source>Цвет подсказанного шара.</source>
        <translation>Colour of a hinted ball.</translation>
    </message>
    <message>
        <source>цвет текста</source>
        <translation>text colour</translation>
    </message>
    <message>
        <source>Цвет текста при подсказке</source>
        <translation>Text colour when hinted</translation>
    </message>
    <message>
        <source>Цвет текста подсказанного шара.</source>
        <translation>Colour of the text of a hinted ball.</translation>
    </message>
    <message>
        <source>Свой цвет скрытого шара</source>
        <translation>Custom hidden-ball colour</translation>
    </message>
    <message>
        <source>Шар со скрытым содержимым рисуется цветом ниже.</source>
        <translation>A ball whose content is hidden is drawn in the colour below.</translation>
    </message>
    <message>
        <source>Цвет скрытого шара</source>
        <translation>Hidden ball colour</translation>
    </message>
    <message>
        <source>Цвет шара и текста, пока содержимое скрыто.</source>
        <translation>Colour of the ball and its text while the content is hidden.</translation>
    </message>
    <message>
        <source>Свои цвета верного выбора</source>
        <translation>Custom correct-pick colours</translation>
    </message>
    <message>
        <source>Верно выбранный шар рисуется двумя цветами ниже.</source>
        <translation>A correctly picked ball is drawn in the two colours below.</translation>
    </message>
    <message>
        <source>Цвет шара при верном выборе</source>
        <translation>Ball colour on correct pick</translation>
    </message>
    <message>
        <source>Цвет верно выбранного шара.</source>
        <translation>Colour of a correctly picked ball.</translation>
    </message>
    <message>
        <source>Цвет текста при верном выборе</source>
        <translation>Text colour on correct pick</translation>
    </message>
    <message>
        <source>Цвет текста верно выбранного шара.</source>
        <translation>Colour of the text of a correctly picked ball.</translation>
    </message>
    <message>
        <source>Свои цвета неверного выбора</source>
        <translation>Custom incorrect-pick colours</translation>
    </message>
    <message>
        <source>Неверно выбранный шар рисуется двумя цветами ниже.</source>
        <translation>An incorrectly picked ball is drawn in the two colours below.</translation>
    </message>
    <message>
        <source>Цвет шара при неверном выборе</source>
        <translation>Ball colour on incorrect pick</translation>
    </message>
    <message>
        <source>Цвет неверно выбранного шара.</source>
        <translation>Colour of an incorrectly picked ball.</translation>
    </message>
    <message>
        <source>Цвет текста при неверном выборе</source>
        <translation>Text colour on incorrect pick</translation>
    </message>
    <message>
        <source>Цвет текста неверно выбранного шара.</source>
        <translation>Colour of the text of an incorrectly picked ball.</translation>
    </message>
    <message>
        <source>Свои цвета ненайденных целей</source>
        <translation>Custom missed-target colours</translation>
    </message>
    <message>
        <source>Ненайденные цели в конце этапа рисуются двумя цветами ниже.</source>
        <translation>Targets not found by the end of a stage are drawn in the two colours below.</translation>
    </message>
    <message>
        <source>Цвет ненайденной цели</source>
        <translation>Missed target colour</translation>
    </message>
    <message>
        <source>Цвет цели, не найденной к концу этапа.</source>
        <translation>Colour of a target not found by the end of the stage.</translation>
    </message>
    <message>
        <source>Цвет текста ненайденной цели</source>
        <translation>Missed target text colour</translation>
    </message>
    <message>
        <source>Цвет текста цели, не найденной к концу этапа.</source>
        <translation>Colour of the text of a target not found by the end of the stage.</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Цвет фона экрана тренировки.</source>
        <translation>Background colour of the training screen.</translation>
    </message>
    <message>
        <source>Шар в центре</source>
        <translation>Ball in the centre</translation>
    </message>
    <message>
        <source>В центре экрана рисуется неподвижный шар (точка фиксации взгляда).</source>
        <translation>A still ball is drawn in the centre of the screen (a fixation point for the eyes).</translation>
    </message>
    <message>
        <source>Размер центрального шара</source>
        <translation>Centre ball size</translation>
    </message>
    <message>
        <source>Размер неподвижного шара в центре.</source>
        <translation>Size of the still ball in the centre.</translation>
    </message>
    <message>
        <source>Цвет центрального шара</source>
        <translation>Centre ball colour</translation>
    </message>
    <message>
        <source>Цвет неподвижного шара в центре.</source>
        <translation>Colour of the still ball in the centre.</translation>
    </message>
    <message>
        <source>Не рисовать шары</source>
        <translation>Do not draw balls</translation>
    </message>
    <message>
        <source>Тела шаров не рисуются, видно только содержимое.</source>
        <translation>The ball bodies are not drawn; only their content is seen.</translation>
    </message>
    <message>
        <source>Время показа фразы</source>
        <translation>Phrase display time</translation>
    </message>
    <message>
        <source>Сколько показывается фраза перед этапом; 0 — фраз нет.</source>
        <translation>How long the phrase is shown before a stage; 0 means no phrases.</translation>
    </message>
    <message>
        <source>Наименьшее время показа фразы</source>
        <translation>Shortest phrase display time</translation>
    </message>
    <message>
        <source>Ниже какого значения время показа не опускается.</source>
        <translation>The display time never falls below this value.</translation>
    </message>
    <message>
        <source>Наибольшее время показа фразы</source>
        <translation>Longest phrase display time</translation>
    </message>
    <message>
        <source>Выше какого значения время показа не поднимается; пока 0, отсчёт до скрытия во время фразы не идёт.</source>
        <translation>The display time never rises above this value; while it is 0, the countdown to hiding the content does not run during the phrase.</translation>
    </message>
    <message>
        <source>Убавка времени показа фразы</source>
        <translation>Phrase display time decrease</translation>
    </message>
    <message>
        <source>На сколько время показа уменьшается при смене этапа.</source>
        <translation>How much the display time shrinks when the stage changes.</translation>
    </message>
    <message>
        <source>Убавлять только после этапа без ошибок</source>
        <translation>Decrease only after error-free stages</translation>
    </message>
    <message>
        <source>Время показа уменьшается только после этапа без ошибки.</source>
        <translation>The display time shrinks only after a stage without errors.</translation>
    </message>
    <message>
        <source>Прибавка времени показа фразы</source>
        <translation>Phrase display time increase</translation>
    </message>
    <message>
        <source>На сколько время показа растёт при смене этапа.</source>
        <translation>How much the display time grows when the stage changes.</translation>
    </message>
    <message>
        <source>Прибавлять только после этапа без ошибок</source>
        <translation>Increase only after error-free stages</translation>
    </message>
    <message>
        <source>Время показа растёт только после этапа без ошибки.</source>
        <translation>The display time grows only after a stage without errors.</translation>
    </message>
    <message>
        <source>Цвет фразы</source>
        <translation>Phrase colour</translation>
    </message>
    <message>
        <source>Цвет фразы, если у её таблицы нет таблицы цветов.</source>
        <translation>Colour of the phrase when its table has no colour table.</translation>
    </message>
    <message>
        <source>Подложка под фразой</source>
        <translation>Phrase background</translation>
    </message>
    <message>
        <source>Фраза рисуется на цветной подложке.</source>
        <translation>The phrase is drawn on a coloured background.</translation>
    </message>
    <message>
        <source>Цвет подложки фразы</source>
        <translation>Phrase background colour</translation>
    </message>
    <message>
        <source>Цвет подложки под фразой.</source>
        <translation>Colour of the background under the phrase.</translation>
    </message>
    <message>
        <source>Таблицы фраз вразброс</source>
        <translation>Phrase tables in random order</translation>
    </message>
    <message>
        <source>Таблицы фраз берутся в случайном порядке, который меняется на каждом круге.</source>
        <translation>Phrase tables are taken in random order, shuffled anew each time all of them have been used.</translation>
    </message>
    <message>
        <source>Шары движутся только во время фразы</source>
        <translation>Balls move only during phrase</translation>
    </message>
    <message>
        <source>Шары движутся, только пока показывается фраза.</source>
        <translation>The balls move only while the phrase is shown.</translation>
    </message>
    <message>
        <source>Шрифт фразы</source>
        <translation>Phrase font</translation>
    </message>
    <message>
        <source>Название шрифта фразы.</source>
        <translation>Name of the phrase font.</translation>
    </message>
    <message>
        <source>Размер шрифта фразы</source>
        <translation>Phrase font size</translation>
    </message>
    <message>
        <source>Размер шрифта фразы в пунктах.</source>
        <translation>Size of the phrase font, in points.</translation>
    </message>
    <message>
        <source>Жирный шрифт фразы</source>
        <translation>Bold phrase font</translation>
    </message>
    <message>
        <source>Фраза пишется жирным шрифтом.</source>
        <translation>The phrase is written in bold.</translation>
    </message>
    <message>
        <source>Фраза по одной букве</source>
        <translation>Phrase letter by letter</translation>
    </message>
    <message>
        <source>Фраза показывается по одному знаку.</source>
        <translation>The phrase is shown one character at a time.</translation>
    </message>
    <message>
        <source>Показ одной буквы фразы</source>
        <translation>Time per phrase letter</translation>
    </message>
    <message>
        <source>Сколько виден каждый знак фразы.</source>
        <translation>How long each character of the phrase is visible.</translation>
    </message>
    <message>
        <source>Пауза после буквы фразы</source>
        <translation>Pause after phrase letter</translation>
    </message>
    <message>
        <source>Пауза после каждого знака фразы.</source>
        <translation>Pause after each character of the phrase.</translation>
    </message>
    <message>
        <source>Где появляется фраза</source>
        <translation>Where the phrase appears</translation>
    </message>
    <message>
        <source>В какой точке экрана фраза начинает показ.</source>
        <translation>The point of the screen where the phrase starts.</translation>
    </message>
    <message>
        <source>1=в случайной точке;2=в центре</source>
        <translation>1=random point;2=centre</translation>
    </message>
    <message>
        <source>Движение фразы по горизонтали</source>
        <translation>Phrase horizontal motion</translation>
    </message>
    <message>
        <source>Куда фраза движется по горизонтали.</source>
        <translation>Which way the phrase moves horizontally.</translation>
    </message>
    <message>
        <source>0=влево;1=в случайную сторону;2=вправо</source>
        <translation>0=left;1=random direction;2=right</translation>
    </message>
    <message>
        <source>Скорость фразы по горизонтали</source>
        <translation>Phrase horizontal speed</translation>
    </message>
    <message>
        <source>Скорость движения фразы по горизонтали.</source>
        <translation>Speed of the phrase&apos;s horizontal motion.</translation>
    </message>
    <message>
        <source>Движение фразы по вертикали</source>
        <translation>Phrase vertical motion</translation>
    </message>
    <message>
        <source>Куда фраза движется по вертикали.</source>
        <translation>Which way the phrase moves vertically.</translation>
    </message>
    <message>
        <source>0=вверх;1=в случайную сторону;2=вниз</source>
        <translation>0=up;1=random direction;2=down</translation>
    </message>
    <message>
        <source>Скорость фразы по вертикали</source>
        <translation>Phrase vertical speed</translation>
    </message>
    <message>
        <source>Скорость движения фразы по вертикали.</source>
        <translation>Speed of the phrase&apos;s vertical motion.</translation>
    </message>
    <message>
        <source>Поворот фразы</source>
        <translation>Phrase turning</translation>
    </message>
    <message>
        <source>В какую сторону поворачивается фраза; случайный выбор даёт и случайный начальный угол.</source>
        <translation>Which way the phrase turns; a random direction also gives a random starting angle.</translation>
    </message>
    <message>
        <source>0=в прямую сторону;1=в случайную сторону;2=в обратную сторону</source>
        <translation>0=forward;1=random direction;2=reverse</translation>
    </message>
    <message>
        <source>Скорость поворота фразы</source>
        <translation>Phrase turning speed</translation>
    </message>
    <message>
        <source>Скорость поворота фразы; единица — π/360 в секунду.</source>
        <translation>Turning speed of the phrase; the unit is π/360 per second.</translation>
    </message>
    <message>
        <source>Прайминг</source>
        <translation>Priming</translation>
    </message>
    <message>
        <source>Поверх сцены показывается текст прайминга.</source>
        <translation>A priming text is shown over the scene.</translation>
    </message>
    <message>
        <source>Таблица текстов прайминга</source>
        <translation>Priming text table</translation>
    </message>
    <message>
        <source>Текстовая таблица, из которой берутся тексты прайминга.</source>
        <translation>The text table the priming texts are taken from.</translation>
    </message>
    <message>
        <source>Смена текста прайминга</source>
        <translation>Priming text change</translation>
    </message>
    <message>
        <source>Когда показывается следующий текст прайминга.</source>
        <translation>When the next priming text is shown.</translation>
    </message>
    <message>
        <source>0=только первый текст;1=на каждом этапе;2=после каждого верного выбора;3=по номеру таблицы этапа</source>
        <translation>0=first text only;1=every stage;2=after each correct pick;3=by the stage&apos;s table number</translation>
    </message>
    <message>
        <source>Прайминг по одной букве</source>
        <translation>Priming letter by letter</translation>
    </message>
    <message>
        <source>Текст прайминга показывается по одному знаку.</source>
        <translation>The priming text is shown one character at a time.</translation>
    </message>
    <message>
        <source>Показ одной буквы прайминга</source>
        <translation>Time per priming letter</translation>
    </message>
    <message>
        <source>Сколько виден каждый знак прайминга.</source>
        <translation>How long each character of the priming text is visible.</translation>
    </message>
    <message>
        <source>Пауза после буквы прайминга</source>
        <translation>Pause after priming letter</translation>
    </message>
    <message>
        <source>Пауза после каждого знака прайминга.</source>
        <translation>Pause after each character of the priming text.</translation>
    </message>
    <message>
        <source>Когда виден прайминг</source>
        <translation>When priming is visible</translation>
    </message>
    <message>
        <source>Виден ли прайминг всё время или только какое-то время.</source>
        <translation>Whether the priming text is visible all the time or only for a while.</translation>
    </message>
    <message>
        <source>0=всегда;1=какое-то время после верного выбора;2=какое-то время через равные промежутки;3=какое-то время с начала каждого этапа</source>
        <translation>0=always;1=for a while after a correct pick;2=for a while at regular intervals;3=for a while from each stage start</translation>
    </message>
    <message>
        <source>Промежуток показа прайминга</source>
        <translation>Priming interval</translation>
    </message>
    <message>
        <source>Через какие промежутки показывается прайминг (и первое ожидание).</source>
        <translation>At what intervals the priming text is shown (also the first wait).</translation>
    </message>
    <message>
        <source>Время показа прайминга</source>
        <translation>Priming display time</translation>
    </message>
    <message>
        <source>Сколько виден прайминг, если он показывается не всё время.</source>
        <translation>How long the priming text is visible when it is not shown all the time.</translation>
    </message>
    <message>
        <source>Где появляется прайминг</source>
        <translation>Where priming appears</translation>
    </message>
    <message>
        <source>В какой точке экрана начинается текст прайминга.</source>
        <translation>The point of the screen where the priming text starts.</translation>
    </message>
    <message>
        <source>Движение прайминга по горизонтали</source>
        <translation>Priming horizontal motion</translation>
    </message>
    <message>
        <source>Куда прайминг движется по горизонтали.</source>
        <translation>Which way the priming text moves horizontally.</translation>
    </message>
    <message>
        <source>Скорость прайминга по горизонтали</source>
        <translation>Priming horizontal speed</translation>
    </message>
    <message>
        <source>Скорость движения прайминга по горизонтали.</source>
        <translation>Speed of the priming text&apos;s horizontal motion.</translation>
    </message>
    <message>
        <source>Движение прайминга по вертикали</source>
        <translation>Priming vertical motion</translation>
    </message>
    <message>
        <source>Куда прайминг движется по вертикали.</source>
        <translation>Which way the priming text moves vertically.</translation>
    </message>
    <message>
        <source>Скорость прайминга по вертикали</source>
        <translation>Priming vertical speed</translation>
    </message>
    <message>
        <source>Скорость движения прайминга по вертикали.</source>
        <translation>Speed of the priming text&apos;s vertical motion.</translation>
    </message>
    <message>
        <source>Поворот прайминга</source>
        <translation>Priming turning</translation>
    </message>
    <message>
        <source>В какую сторону поворачивается прайминг; случайный выбор даёт и случайный начальный угол.</source>
        <translation>Which way the priming text turns; a random direction also gives a random starting angle.</translation>
    </message>
    <message>
        <source>Скорость поворота прайминга</source>
        <translation>Priming turning speed</translation>
    </message>
    <message>
        <source>Скорость поворота прайминга; единица — π/360 в секунду.</source>
        <translation>Turning speed of the priming text; the unit is π/360 per second.</translation>
    </message>
    <message>
        <source>Шрифт прайминга</source>
        <translation>Priming font</translation>
    </message>
    <message>
        <source>Название шрифта прайминга.</source>
        <translation>Name of the priming text font.</translation>
    </message>
    <message>
        <source>Размер шрифта прайминга</source>
        <translation>Priming font size</translation>
    </message>
    <message>
        <source>Размер шрифта прайминга в пунктах.</source>
        <translation>Size of the priming text font, in points.</translation>
    </message>
    <message>
        <source>Жирный шрифт прайминга</source>
        <translation>Bold priming font</translation>
    </message>
    <message>
        <source>Прайминг пишется жирным шрифтом.</source>
        <translation>The priming text is written in bold.</translation>
    </message>
    <message>
        <source>Цвет прайминга</source>
        <translation>Priming colour</translation>
    </message>
    <message>
        <source>Цвет текста прайминга.</source>
        <translation>Colour of the priming text.</translation>
    </message>
    <message>
        <source>Цвета прайминга из таблицы</source>
        <translation>Priming colours from table</translation>
    </message>
    <message>
        <source>Знаки прайминга раскрашиваются по таблице цветов.</source>
        <translation>The characters of the priming text are coloured from a colour table.</translation>
    </message>
    <message>
        <source>Таблица цветов прайминга</source>
        <translation>Priming colour table</translation>
    </message>
    <message>
        <source>Таблица цветов для знаков прайминга.</source>
        <translation>The colour table for the characters of the priming text.</translation>
    </message>
    <message>
        <source>Подложка под праймингом</source>
        <translation>Priming background</translation>
    </message>
    <message>
        <source>Прайминг рисуется на цветной подложке.</source>
        <translation>The priming text is drawn on a coloured background.</translation>
    </message>
    <message>
        <source>Цвет подложки прайминга</source>
        <translation>Priming background colour</translation>
    </message>
    <message>
        <source>Цвет подложки под праймингом.</source>
        <translation>Colour of the background under the priming text.</translation>
    </message>
    <message>
        <source>Звуковой сигнал</source>
        <translation>Sound signal</translation>
    </message>
    <message>
        <source>Через равные промежутки звучит сигнал.</source>
        <translation>A sound signal plays at regular intervals.</translation>
    </message>
    <message>
        <source>Промежуток между сигналами</source>
        <translation>Interval between signals</translation>
    </message>
    <message>
        <source>Через сколько миллисекунд звучит сигнал.</source>
        <translation>How many milliseconds pass between two signals.</translation>
    </message>
    <message>
        <source>Ответ на сигнал клавишей</source>
        <translation>Key response to signal</translation>
    </message>
    <message>
        <source>Занимающийся отвечает на сигнал клавишами.</source>
        <translation>The trainee answers the signal with keys.</translation>
    </message>
    <message>
        <source>Файл сигнала</source>
        <translation>Signal file</translation>
    </message>
    <message>
        <source>Звуковой файл сигнала.</source>
        <translation>Sound file of the signal.</translation>
    </message>
    <message>
        <source>Файл звука ответа</source>
        <translation>Response sound file</translation>
    </message>
    <message>
        <source>Звуковой файл, который звучит при ответе занимающегося.</source>
        <translation>Sound file played when the trainee responds.</translation>
    </message>
    <message>
        <source>Откуда брать цвета</source>
        <translation>Colour source</translation>
    </message>
    <message>
        <source>Брать цвета шаров из сценария или из настроек программы.</source>
        <translation>Whether the ball colours are taken from the scenario or from the program settings.</translation>
    </message>
    <message>
        <source>0=из настроек программы;1=из сценария</source>
        <translation>0=from program settings;1=from scenario</translation>
    </message>
    <message>
        <source>папка «Protocols» в папке данных</source>
        <translation>“Protocols” folder in the data folder</translation>
    </message>
    <message>
        <source>Папка протоколов</source>
        <translation>Protocols folder</translation>
    </message>
    <message>
        <source>Папка, в которую сохраняются протоколы.</source>
        <translation>Folder the protocols are saved in.</translation>
    </message>
</context>
</TS>
