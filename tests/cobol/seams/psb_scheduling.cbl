      * The scheduling of the PSB (Task_GenAppl::zqnhdint), written
      * for a program that needs a PSB and is handed no PCB mask
      * (Gex_Appl::schedulesPsb); the external initialisation and the
      * called program's entry perform it.
      *@ PROCEDURE
       QYZSCHEDULE-PSB SECTION.
           CONTINUE.
