      * The scheduling of the PSB, which the external initialisation
      * performs (Task_GenAppl::zqnhdint).
      *@ PROCEDURE
       QYZSCHEDULE-PSB SECTION.
           CONTINUE.
