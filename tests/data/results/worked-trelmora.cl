SIBRA Photo-finish                       Resultats officiels
12/06/2025                               Stade Municipal







400m CAM Serie 2 - Finale (A)

Distance :             400 m           Vitesse du vent : +0.4

Départ             14:32:05.120
Rang  Cou   Dos Prénom            Nom            Club                       Temps
-------------------------------------------------------------------------------------
  1  4    305 Hugo             BERNARD        AC EXEMPLE                 1:02.34 *
